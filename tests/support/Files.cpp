#include "Files.h"

#include <algorithm>

#include "Owner.h"
#include "Text.h"

namespace files {

namespace {
std::wstring W(const std::string& path) { return text::Wide(path); }
}  // namespace

DWORD Attributes(const std::string& path) { return GetFileAttributesW(W(path).c_str()); }

bool Exists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(W(path).c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    const vk::FindHandle find(FindFirstFileW(W(folder + "\\*").c_str(), &data));
    if (!find) return names;
    do {
        const std::string name = text::Utf8(data.cFileName).value_or("(not UTF-16)");
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(find.get(), &data));
    std::sort(names.begin(), names.end());
    return names;
}

bool RemoveTree(const std::string& path) {
    const DWORD a = Attributes(path);
    if (a == INVALID_FILE_ATTRIBUTES) return true;
    SetFileAttributesW(W(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(a & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(W(path).c_str());
    } else {
        if (!(a & FILE_ATTRIBUTE_REPARSE_POINT))
            for (const std::string& name : NamesIn(path)) RemoveTree(path + "\\" + name);
        RemoveDirectoryW(W(path).c_str());
    }
    return !Exists(path);
}

}  // namespace files
