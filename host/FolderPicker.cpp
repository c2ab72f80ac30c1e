#include "host/ComPtr.h"
#include "host/ItemList.h"
#include "host/Shell.h"
#include "host/ShellPath.h"

#include <shlobj.h>

#include "Text.h"

namespace host {

Result<std::string> BrowseForFolder(HWND owner, const std::string& title) {
    wchar_t displayName[MAX_PATH] = {};
    const std::wstring wideTitle = text::Wide(title);
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = wideTitle.c_str();
    info.ulFlags = 0;
    info.lpfn = nullptr;

    // The dialog requires a single-threaded apartment on the calling thread.
    ComApartment apartment;
    ItemList chosen(SHBrowseForFolderW(&info));
    if (!chosen) return Result<std::string>::Failed(ERROR_CANCELLED);
    return PathOfItem(chosen.get());
}

}  // namespace host
