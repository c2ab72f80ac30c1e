// The installation and its removal for a user whose name, and a destination
// whose name, the system's code page cannot hold, run under Windows-1252, 1251
// and 932 (the runner's locale): every name must reach the disk, the registry
// and the links exactly, and none may be taken for a look-alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Handle.h"
#include "Text.h"
#include "finish_road.h"
#include "removal_support.h"

namespace {

using namespace e2e;

// A user Łukasz, on a machine where a user Lukasz has a profile too: best-fit
// would turn the one name into the other. "Ł" is in none of the three code pages.
const std::string kProfile = "C:\\users\\Łukasz";
const std::string kDecoy = "C:\\users\\Lukasz";
// Greek, and Polish letters that Shift-JIS (which has Greek) does not hold.
const std::string kDestination = "C:\\Προγράμματα Łódź\\Vaskel";

std::string DesktopOf(const std::string& profile) { return profile + "\\Desktop"; }
std::string ProgramsOf(const std::string& profile) { return profile + "\\Start Menu\\Programs"; }

bool MakeFolders(const std::string& profile) {
    for (const std::string& f : {profile, DesktopOf(profile), profile + "\\Start Menu", ProgramsOf(profile)})
        if (!CreateDirectoryW(text::Wide(f).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    return true;
}

// The shell's record of the user's Desktop and Programs folders, as a profile
// of that name has it.
bool PointUserFoldersAt(const std::string& profile) {
    for (const wchar_t* key : {L"User Shell Folders", L"Shell Folders"}) {
        const std::wstring path = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\") + key;
        RegKey folders;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, folders.put(),
                            nullptr) != ERROR_SUCCESS)
            return false;
        for (const auto& [name, folder] :
             {std::pair{L"Desktop", DesktopOf(profile)}, {L"Programs", ProgramsOf(profile)}}) {
            const std::wstring value = text::Wide(folder);
            if (RegSetValueExW(folders.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
                return false;
        }
    }
    return true;
}

// The code page this run's locale gives Wine.
UINT ExpectedCodePage() {
    const char* locale = std::getenv("LC_ALL");
    const std::string name = locale ? locale : "";
    return name.rfind("ru_RU", 0) == 0 ? 1251 : name.rfind("ja_JP", 0) == 0 ? 932 : 1252;
}

TEST(Languages, NamesOutsideTheCodePageAreInstalledAndRemovedExactly) {
    ASSERT_EQ(GetACP(), ExpectedCodePage());
    ASSERT_TRUE(MakeFolders(kProfile) && MakeFolders(kDecoy));
    ASSERT_TRUE(PointUserFoldersAt(kProfile));
    const std::string group = ProgramsOf(kProfile) + "\\Vaskel";

    finish::Road road;
    finish::Choices choices;
    choices.custom = true;
    choices.docPt = true;
    choices.location = kDestination;  // typed, as a user types it
    choices.desktopIcon = true;
    ASSERT_TRUE(road.Walk(choices)) << road.Failure();
    ASSERT_TRUE(road.Ended()) << road.Failure();
    while (Window window = finish::WaitGroupWindow(3000))
        if (!window.CloseAndWait()) break;

    std::vector<std::string> all = removal::TypicalFiles();
    all.push_back("Help\\vaskelhelp_pt.chm");
    std::sort(all.begin(), all.end());
    EXPECT_EQ(removal::FilesBelow(kDestination), all);
    EXPECT_TRUE(finish::HoldsText("BaseFolder", kDestination));
    EXPECT_TRUE(finish::HoldsText("Components", "12345"));

    EXPECT_EQ(ShortcutTarget(DesktopOf(kProfile) + "\\Vaskel.lnk"), kDestination + "\\Vaskel.exe");
    EXPECT_EQ(NamesIn(group), (std::vector<std::string>{std::string(finish::kPortuguese) + ".lnk",
                                                        "Help Documentation.lnk", "Vaskel Sim.lnk", "Vaskel.lnk"}));
    const std::string help = group + "\\" + finish::kPortuguese + ".lnk";
    EXPECT_EQ(ShortcutTarget(help), kDestination + "\\Help\\vaskelhelp_pt.chm");
    ShortcutFacts facts;
    std::string why;
    ASSERT_TRUE(ReadShortcut(help, facts, &why)) << why;
    EXPECT_EQ(facts.description, finish::kPortuguese);
    // The name on the Linux side too, in the locale's UTF-8.
    LinuxResult listed;
    ASSERT_TRUE(RunLinux("ls " + ShellQuote(UnixPath(group)), listed));
    EXPECT_NE(listed.output.find("Documentação de Ajuda.lnk"), std::string::npos) << listed.output;
    // Nothing for the look-alike user.
    EXPECT_EQ(NamesIn(DesktopOf(kDecoy)), std::vector<std::string>{});
    EXPECT_EQ(NamesIn(ProgramsOf(kDecoy)), std::vector<std::string>{});

    // A file of the user's own stays, and the closing message names its folder as it is.
    ASSERT_TRUE(removal::WriteBytes(kDestination + "\\notes.txt", "mine"));
    removal::RunSeen seen;
    ASSERT_TRUE(removal::UninstallByClicking(seen));
    EXPECT_EQ(seen.closing,
              removal::kRemoved + removal::NotRemoved(kDestination, "1 file that Vaskel Setup did not install"));
    EXPECT_TRUE(seen.exited && seen.exitCode == 0);
    EXPECT_EQ(NamesIn(kDestination), std::vector<std::string>{"notes.txt"});
    EXPECT_FALSE(Exists(DesktopOf(kProfile) + "\\Vaskel.lnk"));
    EXPECT_FALSE(Exists(group));
    EXPECT_FALSE(ReadRecord());
    EXPECT_EQ(NamesIn(DesktopOf(kDecoy)), std::vector<std::string>{});
    EXPECT_EQ(NamesIn(ProgramsOf(kDecoy)), std::vector<std::string>{});
}

}  // namespace
