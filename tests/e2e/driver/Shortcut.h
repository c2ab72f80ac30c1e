// What a .lnk file in the prefix says, as Linux's lnkinfo reads it. lnkinfo
// always shows the show command as 0, so that one is read from the file.
#pragma once
#include <windows.h>
#include <string>

namespace e2e {

struct ShortcutFacts {
    // Texts in UTF-8. The local path is the one the link's location block
    // holds; Wine writes that through the ANSI code page.
    std::string localPath;
    std::string description;
    std::string workingDirectory;
    std::string arguments;
    std::string iconLocation;
    int iconIndex = -1;
    DWORD showCommand = 0xDEADBEEF;
};

// False, with the reason in failure, when the file is missing or unreadable.
bool ReadShortcut(const std::string& lnkPath, ShortcutFacts& facts, std::string* failure = nullptr);

// The target as the link's item list names it, read through the shell's own
// link object: exact in any script, where the local path above is not under
// Wine. Empty when the link cannot be read or names no file-system item.
std::string ShortcutTarget(const std::string& lnkPath);

}  // namespace e2e
