#include "host/ItemList.h"
#include "host/Shell.h"

#include <shlobj.h>

namespace host {

Result<std::string> SpecialFolderPath(HWND owner, int csidl) {
    ItemList list;
    const HRESULT found = SHGetSpecialFolderLocation(owner, csidl, list.put());
    if (FAILED(found) || !list) return Result<std::string>::Failed(static_cast<DWORD>(found));
    char path[MAX_PATH] = {};
    if (!SHGetPathFromIDListA(list.get(), path)) return Result<std::string>::Failed(ERROR_PATH_NOT_FOUND);
    return std::string(path);
}

Result<std::string> RecordedFolderPath(int csidl) {
    char path[MAX_PATH] = {};
    const HRESULT found = SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, path);
    // S_FALSE: the shell knows the folder but has no path for it.
    if (FAILED(found)) return Result<std::string>::Failed(static_cast<DWORD>(found));
    if (found != S_OK || !path[0]) return Result<std::string>::Failed(ERROR_PATH_NOT_FOUND);
    return std::string(path);
}

}  // namespace host
