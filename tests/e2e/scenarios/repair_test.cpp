// Modify / Repair after an installation made by the program: the files of the
// boxes as they stand written again, those of the others taken away, and the
// record and links written again; a repair that fails changes nothing.
#include "removal_support.h"

#include <map>

using namespace removal;

namespace {

constexpr char kVictim[] = "C:\\Victim";
constexpr char kDocEn[] = "Help Documentation and Tutorials in English";
constexpr char kDocPt[] = "Help Documentation and Tutorials in Portuguese";
constexpr char kAnimate[] =
    "Interactive Animated Help                                                            Size:";
constexpr char kPortugueseLink[] = "Documenta\u00e7\u00e3o de Ajuda";

std::string In(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// Runs a shell command over the prefix's files, named by their Windows paths
// through Q(): a folder's link made there Wine shows as a reparse point (ln -s),
// a hard link as a plain second name (ln).
std::string Q(const std::string& path) { return ShellQuote(UnixPath(path)); }
::testing::AssertionResult Sh(const std::string& command) {
    LinuxResult r;
    if (!RunLinux(command, r) || r.exitCode != 0) return ::testing::AssertionFailure() << command << ": " << r.output;
    return ::testing::AssertionSuccess();
}

std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> bytes;
    for (const std::string& file : FilesBelow(folder)) bytes[file] = ReadBytes(In(folder, file)).value_or("?");
    return bytes;
}

class Repair : public ::testing::Test {
protected:
    void SetUp() override {
        CleanMachine({kVictim});
        ASSERT_TRUE(InstallByClicking({.desktopIcon = true}));
        installed = Contents(kDefaultFolder);
        ASSERT_EQ(installed.size(), TypicalFiles().size());
        // Damage the installation the way a repair is meant to mend.
        ASSERT_TRUE(WriteBytes(In(kDefaultFolder, "vaskel.ini"), "damaged"));
        ASSERT_TRUE(DeleteFileA(In(kDefaultFolder, "Tutorial\\sin.txt").c_str()));
        ASSERT_TRUE(WriteBytes(In(kDefaultFolder, "stray.txt"), "stray"));
    }
    void TearDown() override { CleanMachine({kVictim}); }
    std::map<std::string, std::string> installed;
};

// The user keeps only the Portuguese help: the others' files go, the rest is
// written again, the user's own file stays. The next repair shows what is
// installed, and keeps it.
TEST_F(Repair, UncheckedComponentsGoTheRestIsRewrittenAndRecordedAgain) {
    const std::optional<Record> before = ReadRecord();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->at("Components"), "1235");
    const std::map<std::string, bool> onlyPortuguese = {
        {"Vaskel Sim", false}, {kDocEn, false}, {kDocPt, true}, {kAnimate, false}};
    const auto repair = [&](bool choose) {
        Wizard w;
        ASSERT_TRUE(StartRepair(w));
        for (const auto& [caption, wanted] : onlyPortuguese) {
            if (choose) {
                ASSERT_TRUE(w.SetBox(caption, wanted)) << caption;
            } else {
                const Window box = w.setup.wizard.Child(Find{.text = caption, .className = "Button"});
                EXPECT_EQ(box.Checked(), wanted) << caption;
            }
        }
        ASSERT_TRUE(w.next.Click());
        RunSeen seen;
        ASSERT_TRUE(ConfirmAndFinish(w, kConfirmRepair, kUpdated, seen));
        EXPECT_EQ(seen.closing, kUpdated);
        EXPECT_TRUE(seen.otherBoxes.empty()) << seen.otherBoxes.front();
        EXPECT_TRUE(seen.exited && seen.exitCode == 0) << seen.exitCode;
        EXPECT_TRUE(CloseGroupWindow(10000));
    };
    repair(true);
    std::map<std::string, std::string> expected = installed;
    std::erase_if(expected, [](const auto& file) {
        return file.first.rfind("Help\\step", 0) == 0 || file.first == "Help\\vaskelhelp.chm" ||
               file.first.rfind("VaskelSim", 0) == 0 || file.first == "vaskelsim.ini";
    });
    const std::optional<std::string> portuguese = ReadBytes(In(kDefaultFolder, "Help\\vaskelhelp_pt.chm"));
    ASSERT_TRUE(portuguese && portuguese->size() == 549761);
    expected["Help\\vaskelhelp_pt.chm"] = *portuguese;
    expected["stray.txt"] = "stray";  // the user's own
    const Record record{{"Version", before->at("Version")},
                        {"Components", "14"},
                        {"BaseFolder", "C:\\Vaskel"},
                        {"Menu", "1"},
                        {"Icon", "1"}};
    EXPECT_TRUE(Contents(kDefaultFolder) == expected)
        << "files now: " << ::testing::PrintToString(FilesBelow(kDefaultFolder));
    EXPECT_EQ(ReadRecord(), record);
    // The group was removed and made again, without the unchecked components' links.
    EXPECT_EQ(NamesIn(GroupFolder()), (std::vector<std::string>{std::string(kPortugueseLink) + ".lnk", "Vaskel.lnk"}));
    EXPECT_TRUE(Exists(DesktopLink()));

    repair(false);
    EXPECT_TRUE(Contents(kDefaultFolder) == expected)
        << "files now: " << ::testing::PrintToString(FilesBelow(kDefaultFolder));
    EXPECT_EQ(ReadRecord(), record);
}

// Back from the components page reaches the licence page; Next from there
// goes the installation's way, over the folder as it stands, and the close
// records the installation.
TEST_F(Repair, BackToTheLicenceThenOnInstallsOverTheExistingFolder) {
    Wizard w;
    ASSERT_TRUE(StartRepair(w));
    ASSERT_TRUE(w.Press(w.back));
    Window agree = w.setup.wizard.WaitChild(Find{.text = "I agree with the terms and conditions"});
    ASSERT_TRUE(agree);
    EXPECT_TRUE(w.next.Enabled());
    EXPECT_EQ(w.next.Text(), "Finish");
    ASSERT_TRUE(w.Press(w.next));
    Window edit = w.setup.wizard.WaitChild(Find{.className = "Edit"});
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit.Text(), "C:\\Vaskel");
    ASSERT_TRUE(w.Press(w.next));
    ASSERT_TRUE(WaitForShortcutPage(w.setup));
    ASSERT_TRUE(FinishFromShortcutPage(w));

    std::map<std::string, std::string> expected = installed;
    expected["stray.txt"] = "stray";  // nothing was removed on this path
    EXPECT_TRUE(Contents(kDefaultFolder) == expected)
        << "files now: " << ::testing::PrintToString(FilesBelow(kDefaultFolder));
    const Record record = ReadRecord().value_or(Record{});
    EXPECT_EQ(record.count("Components") ? record.at("Components") : "", "1235");
    EXPECT_EQ(record.count("BaseFolder") ? record.at("BaseFolder") : "", "C:\\Vaskel");
    EXPECT_EQ(NamesIn(GroupFolder()),
              (std::vector<std::string>{"Help Documentation.lnk", "Vaskel Sim.lnk", "Vaskel.lnk"}));
    EXPECT_TRUE(CloseGroupWindow(10000));
}

// A read-only product file, met part-way through: the box names it and says
// why, and the installation is as it was, damage, record and links included.
// The user stays on the components page; once the file is writable, Finish goes through.
TEST_F(Repair, AFailedRepairLeavesTheInstallationAsItWas) {
    const std::string locked = In(kDefaultFolder, "vaskelapi\\vaskelapi.h");
    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::map<std::string, std::string> before = Contents(kDefaultFolder);
    const std::optional<Record> record = ReadRecord();
    const std::vector<std::string> group = NamesIn(GroupFolder());
    const std::optional<std::string> desktop = ReadBytes(DesktopLink());
    ASSERT_TRUE(record && desktop && group.size() == 3);
    Wizard w;
    ASSERT_TRUE(StartRepair(w));
    ASSERT_TRUE(w.next.Click());
    MessageBoxWindow confirm = w.WaitBox();
    ASSERT_TRUE(confirm && confirm.Press("&Yes") && confirm.WaitGone());
    MessageBoxWindow failure = w.WaitBox(90000);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure.Message(), "Cannot write file: " + locked + "\r\n\r\nAccess denied.");
    EXPECT_EQ(failure.Caption(), "Vaskel Setup");
    ASSERT_TRUE(failure.Press("OK") && failure.WaitGone());

    EXPECT_TRUE(Contents(kDefaultFolder) == before) << ::testing::PrintToString(FilesBelow(kDefaultFolder));
    EXPECT_EQ(ReadRecord(), record);
    EXPECT_EQ(NamesIn(GroupFolder()), group);
    EXPECT_EQ(ReadBytes(DesktopLink()), desktop);
    const Window sim = w.setup.wizard.Child(Find{.text = "Vaskel Sim", .className = "Button"});
    ASSERT_TRUE(WaitUntil([&] { return Settle(w.setup.wizard) && w.setup.wizard.Visible() && sim.Visible(); }));
    EXPECT_EQ(w.next.Text(), "Finish");
    EXPECT_TRUE(w.next.Enabled() && w.back.Enabled() && w.cancel.Enabled());

    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(w.next.Click());
    RunSeen seen;
    ASSERT_TRUE(ConfirmAndFinish(w, kConfirmRepair, kUpdated, seen));
    EXPECT_TRUE(seen.otherBoxes.empty()) << seen.otherBoxes.front();
    std::map<std::string, std::string> repaired = installed;
    repaired["stray.txt"] = "stray";
    EXPECT_TRUE(Contents(kDefaultFolder) == repaired) << ::testing::PrintToString(FilesBelow(kDefaultFolder));
    EXPECT_TRUE(CloseGroupWindow(10000));
}

// Someone who may change C:\Vaskel plants links to another user's files. The
// repair names the linked folder and changes nothing; once the link is gone,
// it replaces second names of other files, planted as product files, by files
// of its own.
TEST_F(Repair, PlantedLinksAreNeverWrittenThrough) {
    ASSERT_TRUE(CreateDirectoryA(kVictim, nullptr));
    const std::map<std::string, std::string> theirs = {
        {"step1.swf", "their movie"}, {"vaskelhelp.chm", "their help"}, {"notes.txt", "notes"}, {"tool.dll", "tool"}};
    for (const auto& [name, bytes] : theirs) ASSERT_TRUE(WriteBytes(In(kVictim, name), bytes));
    const std::string help = In(kDefaultFolder, "Help");
    ASSERT_TRUE(Sh("rm -r " + Q(help) + " && ln -s " + Q(kVictim) + " " + Q(help)));
    const std::map<std::string, std::string> before = Contents(kDefaultFolder);
    Wizard w;
    ASSERT_TRUE(StartRepair(w));
    ASSERT_TRUE(w.next.Click());
    MessageBoxWindow confirm = w.WaitBox();
    ASSERT_TRUE(confirm && confirm.Press("&Yes") && confirm.WaitGone());
    MessageBoxWindow refusal = w.WaitBox(90000);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal.Message(), "Cannot install into a link to another folder: " + help);
    ASSERT_TRUE(refusal.Press("OK") && refusal.WaitGone());
    EXPECT_TRUE(Contents(kVictim) == theirs) << ::testing::PrintToString(Contents(kVictim));
    EXPECT_TRUE(Contents(kDefaultFolder) == before) << ::testing::PrintToString(FilesBelow(kDefaultFolder));
    EXPECT_TRUE(ReadRecord());

    // Wine follows a file's symbolic link even to delete it; a hard link it shows as Windows does.
    ASSERT_TRUE(Sh("rm " + Q(help) + " && mkdir " + Q(help)));
    ASSERT_TRUE(Sh("ln -f " + Q(In(kVictim, "notes.txt")) + " " + Q(In(kDefaultFolder, "vaskel.ini"))));
    ASSERT_TRUE(Sh("ln -f " + Q(In(kVictim, "tool.dll")) + " " + Q(In(kDefaultFolder, "vaskelapi\\vaskelapi.dll"))));
    ASSERT_TRUE(w.next.Click());
    RunSeen seen;
    ASSERT_TRUE(ConfirmAndFinish(w, kConfirmRepair, kUpdated, seen));
    EXPECT_TRUE(seen.otherBoxes.empty()) << seen.otherBoxes.front();
    EXPECT_TRUE(Contents(kVictim) == theirs) << ::testing::PrintToString(Contents(kVictim));
    EXPECT_EQ(ReadBytes(In(kDefaultFolder, "vaskel.ini")), installed.at("vaskel.ini"));
    EXPECT_EQ(ReadBytes(In(kDefaultFolder, "vaskelapi\\vaskelapi.dll")), installed.at("vaskelapi\\vaskelapi.dll"));
    EXPECT_TRUE(CloseGroupWindow(10000));
}

// Vaskel is running: its executable is held open with no sharing. Neither the
// repair nor the uninstall deletes anything, the record stays and the box names
// the file; once it is let go, Next goes through.
TEST_F(Repair, AProductFileInUseStopsRepairAndUninstallUntilItIsLetGo) {
    const std::string exe = In(kDefaultFolder, "Vaskel.exe");
    UniqueHandle held;
    const auto refused = [&](Wizard& w) {
        const std::vector<std::string> before = FilesBelow(kDefaultFolder);
        held.reset(CreateFileA(exe.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        ASSERT_TRUE(w.next.Click());
        MessageBoxWindow confirm = w.WaitBox();
        ASSERT_TRUE(confirm && confirm.Press("&Yes") && confirm.WaitGone());
        MessageBoxWindow box = w.WaitBox(60000);
        ASSERT_TRUE(box);
        EXPECT_EQ(box.Message(),
                  "These Vaskel files are in use:\r\n" + exe + "\r\n\r\nPlease close Vaskel and try again.");
        ASSERT_TRUE(box.Press("OK") && box.WaitGone());
        EXPECT_EQ(FilesBelow(kDefaultFolder), before);
        EXPECT_TRUE(ReadRecord());
        held.reset();
        ASSERT_TRUE(w.next.Click());  // the same page: Next tries again
    };
    RunSeen repaired, removed;
    Wizard repair;
    ASSERT_TRUE(StartRepair(repair));
    refused(repair);
    ASSERT_TRUE(ConfirmAndFinish(repair, kConfirmRepair, kUpdated, repaired));
    EXPECT_EQ(ReadBytes(In(kDefaultFolder, "vaskel.ini")), installed.at("vaskel.ini"));
    EXPECT_TRUE(CloseGroupWindow(10000));

    Wizard uninstall;
    ASSERT_TRUE(uninstall.Start());
    refused(uninstall);
    ASSERT_TRUE(ConfirmAndFinish(uninstall, kConfirmUninstall, kRemoved, removed));
    EXPECT_FALSE(Exists(exe));
    EXPECT_EQ(ReadRecord(), std::nullopt);
}

}  // namespace
