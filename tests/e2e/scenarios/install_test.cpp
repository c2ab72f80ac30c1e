// The installation run through the real program: what lands on the disk for each
// choice of destination and components, and where a failed run leaves the user.
#include "install_steps.h"

using namespace e2e;
using namespace install;

namespace {

// The box's icon control holds no icon (Wine keeps the control even then).
bool ShowsIcon(const MessageBoxWindow& box) {
    for (const Window& c : box.Children(Find{.className = "Static", .visibleOnly = false})) {
        DWORD_PTR icon = 0;
        if ((c.Style() & SS_TYPEMASK) == SS_ICON && c.Send(STM_GETICON, 0, 0, &icon) && icon) return true;
    }
    return false;
}

// T: on a small file system of its own, made on the Linux side (as root).
class SmallDrive {
public:
    ~SmallDrive() { Unmount(); }
    bool Mount(const std::string& options) {
        Unmount();
        LinuxResult r;
        return RunLinux(Here() + " && mkdir -p ../small && mount -t tmpfs -o " + options +
                            " vaskel-small ../small && ln -sfn ../small t:",
                        r) &&
               r.exitCode == 0;
    }
    void Unmount() {
        LinuxResult ignored;
        RunLinux(Here() + " && rm -f t: && if mountpoint -q ../small; then umount ../small; fi", ignored);
    }

private:
    // The prefix's drive links: dosdevices, beside C:'s own folder.
    static std::string Here() { return "cd " + ShellQuote(UnixPath("C:\\")) + " && cd -P .. && cd dosdevices"; }
};

class Install : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(setup.Start()) << setup.Failure(); }
    // The run leaves the wizard on the shortcut page with Cancel disabled; Finish
    // would record the installation and change every later start, so the
    // session ends here (the process is ended with the test).
    SetupSession setup;
    Walk walk{setup};
};

TEST_F(Install, TypicalWithTheDefaultBoxesWritesTwentyOneFiles) {
    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    EXPECT_EQ(walk.Location().Text(), "C:\\Vaskel");
    ASSERT_TRUE(walk.RunToShortcuts()) << walk.Failure();
    ExpectInstalled("C:\\Vaskel\\", "1235");
    EXPECT_FALSE(walk.Button("Cancel").Enabled());
    SaveScreenshot("typical-done");
}

TEST_F(Install, TheSameFolderWithATrailingBackslash) {
    ASSERT_TRUE(DeleteTree("C:\\Vaskel"));
    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    ASSERT_TRUE(walk.Type("C:\\Vaskel\\")) << walk.Failure();
    ASSERT_TRUE(walk.RunToShortcuts()) << walk.Failure();
    ExpectInstalled("C:\\Vaskel\\", "1235");
}

TEST_F(Install, CustomWithEveryOptionalBoxClearedWritesTheCoreOnly) {
    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    ASSERT_TRUE(walk.Type("C:\\Core\\")) << walk.Failure();  // with the trailing backslash
    ASSERT_TRUE(walk.ChooseCustom());
    ASSERT_TRUE(walk.Next().Click());
    ASSERT_TRUE(walk.SetComponents(false, false, false, false)) << walk.Failure();
    ASSERT_TRUE(walk.RunToShortcuts()) << walk.Failure();
    ExpectInstalled("C:\\Core\\", "1");
}

// The removal would refuse a drive's root, and the shortcuts of a drive-relative
// "C:Vaskel" would lead nowhere: the destination page refuses both.
TEST_F(Install, ADriveAloneOrADriveRelativePathIsRefusedAndNothingIsWritten) {
    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    const std::vector<std::string> before = NamesIn("C:\\");
    for (const char* text : {"C:", "C:Vaskel"}) {
        ASSERT_TRUE(walk.Type(text)) << walk.Failure();
        ASSERT_TRUE(walk.Next().Click());
        MessageBoxWindow box = WaitMessageBox(setup.app.Id(), 20000);
        ASSERT_TRUE(box) << text;
        EXPECT_EQ(box.Message(), "Invalid Installation Folder. Please choose another.") << text;
        ASSERT_TRUE(box.Press("OK") && box.WaitGone());
        walk.ExpectBackOnDestination();
    }
    EXPECT_EQ(NamesIn("C:\\"), before);
    EXPECT_FALSE(Exists("C:\\setup\\Vaskel"));  // where "C:Vaskel" leads: C:'s current folder
}

TEST_F(Install, AnExistingDestinationKeepsForeignFilesAndOverwritesOwnOnes) {
    ASSERT_TRUE(CreateDirectoryA("C:\\Existing", nullptr));
    auto plant = [](const char* path, const std::string& text) {
        UniqueHandle f(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD n = 0;
        return f && WriteFile(f.get(), text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    };
    ASSERT_TRUE(plant("C:\\Existing\\vaskel.ini", std::string(4096, 'o')));
    ASSERT_TRUE(plant("C:\\Existing\\notes.txt", "keep me"));
    // A product file's name that someone made a link to another file: replaced, not followed.
    ASSERT_TRUE(plant("C:\\theirs.txt", "theirs"));
    LinuxResult linked;
    ASSERT_TRUE(RunLinux("ln -s " + ShellQuote(UnixPath("C:\\theirs.txt")) + " " +
                             ShellQuote(UnixPath("C:\\Existing") + "/vaskelsim.ini"),
                         linked) &&
                linked.exitCode == 0)
        << linked.output;
    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    ASSERT_TRUE(walk.Type("C:\\Existing")) << walk.Failure();
    ASSERT_TRUE(walk.RunToShortcuts()) << walk.Failure();
    ExpectInstalled("C:\\Existing\\", "1235");
    EXPECT_EQ(ReadAll("C:\\Existing\\notes.txt"), "keep me");
    EXPECT_EQ(ReadAll("C:\\theirs.txt"), "theirs");
}

TEST_F(Install, AMissingDriveIsRefusedAndNothingIsWritten) {
    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    ASSERT_TRUE(walk.Type("Q:\\Vaskel")) << walk.Failure();
    const std::vector<std::string> before = NamesIn("C:");
    ASSERT_TRUE(walk.Next().Click());
    MessageBoxWindow box = WaitMessageBox(setup.app.Id(), 20000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box.Caption(), "Vaskel Setup");
    EXPECT_EQ(box.Message(), "Cannot create directory. Please Choose another.");
    EXPECT_EQ(box.Buttons(), std::vector<std::string>{"OK"});
    EXPECT_FALSE(ShowsIcon(box));
    SaveScreenshot("cannot-create");
    ASSERT_TRUE(box.Press("OK"));
    ASSERT_TRUE(box.WaitGone());
    walk.ExpectBackOnDestination();
    EXPECT_EQ(walk.Location().Text(), "Q:\\Vaskel");
    EXPECT_EQ(NamesIn("C:"), before);
    EXPECT_FALSE(Exists("C:\\setup\\Vaskel.exe"));  // the program's own folder is current at start
    EXPECT_FALSE(Exists("C:\\setup\\lib"));
    // The user chooses another folder and goes on.
    ASSERT_TRUE(walk.Type("C:\\Second")) << walk.Failure();
    ASSERT_TRUE(walk.RunToShortcuts()) << walk.Failure();
    ExpectInstalled("C:\\Second\\", "1235");
}

TEST_F(Install, ARelativeNameIsRefusedAndTheWizardComesBack) {
    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    ASSERT_TRUE(walk.Type("Vaskel\\")) << walk.Failure();
    ASSERT_TRUE(walk.Next().Click());
    MessageBoxWindow box = WaitMessageBox(setup.app.Id(), 20000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box.Message(), "Invalid Installation Folder. Please choose another.");
    ASSERT_TRUE(box.Press("OK"));
    ASSERT_TRUE(box.WaitGone());
    walk.ExpectBackOnDestination();
    EXPECT_FALSE(Exists("C:\\setup\\Vaskel"));
}

// The files of an earlier copy are replaced only all at once: one that cannot be
// leaves every other as it was.
TEST_F(Install, AReadOnlyTargetFileIsNamedAndTheUserIsBackOnTheDestination) {
    ASSERT_TRUE(CreateDirectoryA("C:\\Locked", nullptr));
    ASSERT_TRUE(CreateDirectoryA("C:\\Locked\\Help", nullptr));
    {
        UniqueHandle older(CreateFileA("C:\\Locked\\vaskel.ini", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        DWORD n = 0;
        ASSERT_TRUE(older && WriteFile(older.get(), "older", 5, &n, nullptr));
    }
    const std::string locked = "C:\\Locked\\Help\\vaskelhelp.chm";
    {
        UniqueHandle f(CreateFileA(locked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(f);
    }
    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));

    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    ASSERT_TRUE(walk.Type("C:\\Locked")) << walk.Failure();
    ASSERT_TRUE(walk.Next().Click());
    MessageBoxWindow box = WaitMessageBox(setup.app.Id(), 60000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box.Caption(), "Vaskel Setup");
    // The file, and the system's reason.
    const std::string named = "Cannot write file: C:\\Locked\\Help\\vaskelhelp.chm\r\n\r\n";
    EXPECT_EQ(box.Message().substr(0, named.size()), named);
    EXPECT_GT(box.Message().size(), named.size() + 5);
    EXPECT_EQ(box.Buttons(), std::vector<std::string>{"OK"});
    EXPECT_FALSE(ShowsIcon(box));
    SaveScreenshot("cannot-write");
    ASSERT_TRUE(box.Press("OK"));
    ASSERT_TRUE(box.WaitGone());
    walk.ExpectBackOnDestination();
    // The run took back what it made: the files after it were written, and are gone
    // again with the sub-folders it made; what was there before stays.
    EXPECT_EQ(NamesIn("C:\\Locked"), (std::vector<std::string>{"Help", "vaskel.ini"}));
    EXPECT_EQ(NamesIn("C:\\Locked\\Help"), std::vector<std::string>{"vaskelhelp.chm"});
    EXPECT_EQ(ReadAll("C:\\Locked\\vaskel.ini"), "older");
    EXPECT_EQ(ReadAll(locked), "");
}

// A drive too small for the selection is refused before anything is written.
// One with room for the bytes but not for as many files fails at the tenth,
// and the run takes back every file and folder it made.
TEST_F(Install, ASmallDriveIsRefusedAndAFullOneKeepsNothingOfTheRun) {
    SmallDrive drive;
    if (!drive.Mount("size=1m")) GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    ASSERT_TRUE(walk.Type("T:\\Vaskel")) << walk.Failure();
    const auto refusedWith = [&](const std::string& start) {
        ASSERT_TRUE(walk.Next().Click());
        MessageBoxWindow box = WaitMessageBox(setup.app.Id(), 60000);
        ASSERT_TRUE(box);
        EXPECT_EQ(box.Message().substr(0, start.size()), start) << box.Message();
        ASSERT_TRUE(box.Press("OK") && box.WaitGone());
        walk.ExpectBackOnDestination();
        EXPECT_EQ(NamesIn("T:\\"), std::vector<std::string>{});
    };
    refusedWith("There is not enough room on the drive: 3.2 MB needed, ");
    // The root, the destination, its ten sub-folders and nine files.
    ASSERT_TRUE(drive.Mount("size=16m,nr_inodes=21"));
    refusedWith("Cannot write file: T:\\Vaskel\\" + Manifest()[9].path);
}

}  // namespace
