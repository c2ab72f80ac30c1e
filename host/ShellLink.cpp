#include "host/ComPtr.h"
#include "host/Shell.h"

#include <objidl.h>
#include <shlobj.h>

#include <vector>

namespace host {

namespace {

// Defined here: the system's import library keeps every identifier it knows in one
// 40 KiB object, which the program would carry for these three.
constexpr GUID kClsidShellLink = {0x00021401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidShellLinkA = {0x000214EE, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidPersistFile = {0x0000010B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The link path in UTF-16 from the ANSI code page; empty on failure.
std::vector<wchar_t> WidePath(const std::string& path) {
    int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0) return {};
    std::vector<wchar_t> wide(static_cast<size_t>(length));
    if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length) != length) return {};
    return wide;
}

Done FromHresult(HRESULT hr) { return SUCCEEDED(hr) ? Done(Nothing{}) : Done::Failed(static_cast<DWORD>(hr)); }

}  // namespace

Done WriteShellLink(const std::string& target, const std::string& linkFile, const std::string& description,
                    int showCommand) {
    // Declared first so COM outlives both interfaces below.
    ComApartment apartment;
    if (!apartment.ok()) return FromHresult(apartment.status());

    ComPtr<IShellLinkA> link;
    if (Done made = FromHresult(
            CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER, kIidShellLinkA, link.put_void()));
        !made)
        return made;
    // A setter that fails leaves a link without that part; Save still says whether there is one.
    std::ignore = link->SetPath(target.c_str());
    std::ignore = link->SetDescription(description.c_str());
    std::ignore = link->SetShowCmd(showCommand);

    ComPtr<IPersistFile> file;
    if (Done asked = FromHresult(link->QueryInterface(kIidPersistFile, file.put_void())); !asked) return asked;
    std::vector<wchar_t> widePath = WidePath(linkFile);
    if (widePath.empty()) return Done::Failed(GetLastError());
    return FromHresult(file->Save(widePath.data(), TRUE));
}

}  // namespace host
