#include "host/ComPtr.h"
#include "host/Shell.h"

#include <shellapi.h>

#include "Text.h"

namespace host {

Done OpenFolderWindow(HWND owner, const std::string& folder) {
    // Asked to open a folder that is not there, the shell may show an error box
    // of its own; nothing is asked then.
    const std::wstring wide = text::Wide(folder);
    const DWORD attributes = wide.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Done::Failed(ERROR_FILE_NOT_FOUND);
    // The verb may go to a shell extension that needs a single-threaded apartment.
    ComApartment apartment;
    const auto answer =
        reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNOACTIVATE));
    return answer > 32 ? Done(Nothing{}) : Done::Failed(static_cast<DWORD>(answer));
}

}  // namespace host
