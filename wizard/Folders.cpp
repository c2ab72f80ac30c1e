#include "Folders.h"

#include <windows.h>

#include "Exception.h"
#include "Messages.h"

unsigned long PathAttributes(const std::string& path) {
    const std::wstring wide = text::Wide(path);
    return wide.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide.c_str());
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = PathAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string NearestExistingFolder(std::string path) {
    path = text::WithoutClosingBackslash(path);
    while (!path.empty() && !FolderExists(path)) {
        const std::string parent = text::ParentFolder(path);
        if (parent == path) return {};
        path = parent;
    }
    return path;
}

bool IsLink(const std::string& path) {
    const DWORD attributes = PathAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool CreateFolderPath(const std::string& path) {
    if (path.empty()) throw vk::Exception(msg::UnableToCreateDirectory);
    std::string folder = path;
    if (text::EndsWithBackslash(folder)) folder.pop_back();
    if (folder.size() < 3) return true;
    if (FolderExists(folder)) return true;
    const std::string parent = text::ParentOf(folder);
    if (parent == folder) return true;
    if (!CreateFolderPath(parent)) return false;
    const std::wstring wide = text::Wide(folder);
    return !wide.empty() && CreateDirectoryW(wide.c_str(), nullptr) != FALSE;
}
