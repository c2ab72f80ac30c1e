#include "host/ComPtr.h"
#include "host/Shell.h"
#include "Files.h"
#include "LinkReader.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

using files::IsFolder;

TEST(SpecialFolder, ProgramsAndDesktopAreExistingFoldersWithoutTrailingBackslash) {
    for (int csidl : {CSIDL_PROGRAMS, CSIDL_DESKTOPDIRECTORY}) {
        const host::Result<std::string> path = host::SpecialFolderPath(nullptr, csidl);
        ASSERT_TRUE(path) << csidl;
        EXPECT_TRUE(IsFolder(*path)) << *path;
        EXPECT_NE(path->back(), '\\') << *path;
        EXPECT_EQ(path->rfind("C:\\users\\", 0), 0u) << *path;  // inside the test prefix
    }
    EXPECT_NE(host::SpecialFolderPath(nullptr, CSIDL_PROGRAMS)->find("Programs"), std::string::npos);
}

TEST(SpecialFolder, AFolderWithoutFileSystemPathOrAnUnknownOneGivesNoPath) {
    EXPECT_EQ(host::SpecialFolderPath(nullptr, CSIDL_DRIVES).error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(host::SpecialFolderPath(nullptr, 0x7e));
}

// Operates the folder-browse dialog from a second thread, as a user would.
class BrowseDriver {
public:
    explicit BrowseDriver(std::function<void(HWND dialog, HWND tree)> act)
        : thread_([this, act] {
              for (int i = 0; i < 200; ++i, Sleep(50)) {
                  dialog = FindWindowA("#32770", "Browse for Folder");
                  HWND tree = dialog ? FindWindowExA(dialog, nullptr, "SysTreeView32", nullptr) : nullptr;
                  if (tree && TreeView_GetRoot(tree)) {
                      owner = GetWindow(dialog, GW_OWNER);
                      char text[128] = {};
                      for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                          if (GetWindowTextA(c, text, sizeof text) && title.empty() &&
                              std::string(text).find("Select") == 0)
                              title = text;
                      act(dialog, tree);
                      return;
                  }
              }
          }) {}
    ~BrowseDriver() { thread_.join(); }

    HWND dialog = nullptr;
    HWND owner = nullptr;
    std::string title;

private:
    std::thread thread_;
};

void Press(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

HTREEITEM ChildNamed(HWND tree, HTREEITEM parent, const std::string& name) {
    TreeView_Expand(tree, parent, TVE_EXPAND);
    for (HTREEITEM item = TreeView_GetChild(tree, parent); item; item = TreeView_GetNextSibling(tree, item)) {
        char text[MAX_PATH] = {};
        TVITEMA info = {};
        info.mask = TVIF_TEXT;
        info.hItem = item;
        info.pszText = text;
        info.cchTextMax = sizeof text;
        if (SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info)) && name == text) return item;
    }
    return nullptr;
}

struct OwnerWindow {
    HWND hwnd = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ~OwnerWindow() { DestroyWindow(hwnd); }
};

TEST(FolderPicker, CancelGivesNoChoiceAndTheDialogIsOwnedAndTitled) {
    OwnerWindow owner;
    host::Result<std::string> pick = std::string("deadbeef");
    {
        BrowseDriver driver([](HWND dialog, HWND) { Press(dialog, IDCANCEL); });
        pick = host::BrowseForFolder(owner.hwnd, "Select Installation Folder...");
        ASSERT_NE(driver.dialog, nullptr);
        EXPECT_EQ(driver.owner, owner.hwnd);
        EXPECT_EQ(driver.title, "Select Installation Folder...");
    }
    EXPECT_EQ(pick.error(), static_cast<DWORD>(ERROR_CANCELLED));
}

TEST(FolderPicker, ChosenItemGivesItsPathOrSaysItHasNone) {
    host::Result<std::string> desktop = host::Result<std::string>::Failed(ERROR_INVALID_FUNCTION);
    host::Result<std::string> computer = desktop;
    {
        BrowseDriver driver([](HWND dialog, HWND tree) {
            TreeView_SelectItem(tree, TreeView_GetRoot(tree));
            Press(dialog, IDOK);
        });
        desktop = host::BrowseForFolder(nullptr, "Select");
    }
    ASSERT_TRUE(desktop) << desktop.error();
    EXPECT_EQ(*desktop, host::SpecialFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY).value_or("?"));
    {
        BrowseDriver driver([](HWND dialog, HWND tree) {
            HTREEITEM item = ChildNamed(tree, TreeView_GetRoot(tree), "My Computer");
            if (item) TreeView_SelectItem(tree, item);
            Press(dialog, item ? IDOK : IDCANCEL);
        });
        computer = host::BrowseForFolder(nullptr, "Select");
    }
    EXPECT_EQ(computer.error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

std::string ScratchFolder(const char* name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

TEST(ShellLink, SavesTargetDescriptionAndShowCommandExactlyInAnyScript) {
    // Names no single code page holds together: Portuguese, Greek and Polish.
    const std::string folder = ScratchFolder("VaskelLinkTest") + "\\Προγράμματα Łukasza";
    CreateDirectoryW(text::Wide(folder).c_str(), nullptr);
    const std::string file = folder + "\\Documentação de Ajuda.lnk";
    DeleteFileW(text::Wide(file).c_str());
    ASSERT_TRUE(host::WriteShellLink(folder + "\\Vaskel.exe", file, "Ajuda em Português ç", SW_SHOW));
    const test::LinkFacts link = test::ReadLink(file);
    EXPECT_EQ(link.target, folder + "\\Vaskel.exe");
    EXPECT_EQ(link.description, "Ajuda em Português ç");
    EXPECT_EQ(link.show, 5u);
    EXPECT_TRUE(DeleteFileW(text::Wide(file).c_str()));
    EXPECT_TRUE(RemoveDirectoryW(text::Wide(folder).c_str()));
}

TEST(ShellLink, ASaveThatCannotWriteIsReported) {
    const std::string file = ScratchFolder("VaskelLinkTest") + "\\missing\\x.lnk";
    EXPECT_FALSE(host::WriteShellLink("C:\\windows\\notepad.exe", file, "", 5));
    EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(FolderWindow, OpensAnExistingFolderAndRefusesAMissingOne) {
    const std::string folder = ScratchFolder("VaskelOpenTest");
    EXPECT_TRUE(host::OpenFolderWindow(nullptr, folder));
    HWND window = nullptr;
    for (int i = 0; i < 200 && !window; ++i, Sleep(50)) window = FindWindowA(nullptr, "VaskelOpenTest");
    ASSERT_TRUE(window) << "no window for the folder";
    // Closed, and its process gone, so that nothing of the test lives on.
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const std::unique_ptr<void, decltype(&CloseHandle)> process(OpenProcess(SYNCHRONIZE, FALSE, pid), &CloseHandle);
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (process) {
        EXPECT_EQ(WaitForSingleObject(process.get(), 10000), WAIT_OBJECT_0);
    }
    EXPECT_EQ(host::OpenFolderWindow(nullptr, folder + "\\missing").error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
