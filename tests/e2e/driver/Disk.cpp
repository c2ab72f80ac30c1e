#include "Disk.h"

#include "Linux.h"
#include "Text.h"

namespace e2e {

bool DeleteTree(const std::string& path) {
    const DWORD a = Attributes(path);
    if (a == INVALID_FILE_ATTRIBUTES) return true;
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) {
        LinuxResult ignored;
        RunLinux("rm -f " + ShellQuote(UnixPath(path)), ignored);
        return !Exists(path);
    }
    const std::wstring wide = text::Wide(path);
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(a & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(wide.c_str());
    } else {
        for (const std::string& name : NamesIn(path)) DeleteTree(path + "\\" + name);
        RemoveDirectoryW(wide.c_str());
    }
    return !Exists(path);
}

}  // namespace e2e
