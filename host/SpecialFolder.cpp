#include "host/ItemList.h"
#include "host/Shell.h"
#include "host/ShellPath.h"

#include <shlobj.h>

#include "Text.h"

namespace host {

namespace {
constexpr DWORD kLongestPath = 32768;
}  // namespace

Result<std::string> PathOfItem(PCIDLIST_ABSOLUTE item) {
    // The Ex form takes a buffer of the longest path there is, and says nothing
    // of what it would need: it is given that one.
    bool found = false;
    std::optional<std::string> path = text::WrittenText(kLongestPath, [&](wchar_t* buffer, DWORD size) {
        found = SHGetPathFromIDListEx(item, buffer, size, GPFIDL_DEFAULT) && buffer[0];
        return found ? static_cast<DWORD>(wcslen(buffer)) : text::kNoText;
    });
    if (!found) return Result<std::string>::Failed(ERROR_PATH_NOT_FOUND);
    if (!path) return Result<std::string>::Failed(ERROR_NO_UNICODE_TRANSLATION);
    return *path;
}

Result<std::string> SpecialFolderPath(HWND owner, int csidl) {
    ItemList list;
    const HRESULT found = SHGetSpecialFolderLocation(owner, csidl, list.put());
    if (FAILED(found) || !list) return Result<std::string>::Failed(static_cast<DWORD>(found));
    return PathOfItem(list.get());
}

Result<std::string> RecordedFolderPath(int csidl) {
    wchar_t path[MAX_PATH] = {};
    const HRESULT found = SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, path);
    // S_FALSE: the shell knows the folder but has no path for it.
    if (FAILED(found)) return Result<std::string>::Failed(static_cast<DWORD>(found));
    if (found != S_OK || !path[0]) return Result<std::string>::Failed(ERROR_PATH_NOT_FOUND);
    std::optional<std::string> utf8 = text::Utf8(path);
    if (!utf8) return Result<std::string>::Failed(ERROR_NO_UNICODE_TRANSLATION);
    return *utf8;
}

}  // namespace host
