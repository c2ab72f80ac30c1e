#include "host/ComPtr.h"
#include "host/Shell.h"

#include <objidl.h>
#include <shlobj.h>

#include "Text.h"

namespace host {

namespace {

// Defined here: the system's import library keeps every identifier it knows in one
// 40 KiB object, which the program would carry for these three.
constexpr GUID kClsidShellLink = {0x00021401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidShellLinkW = {0x000214F9, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidPersistFile = {0x0000010B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

Done FromHresult(HRESULT hr) { return SUCCEEDED(hr) ? Done(Nothing{}) : Done::Failed(static_cast<DWORD>(hr)); }

}  // namespace

Done WriteShellLink(const std::string& target, const std::string& linkFile, const std::string& description,
                    int showCommand) {
    // A text that does not convert would leave a link that says something else.
    const std::wstring wideTarget = text::Wide(target), wideFile = text::Wide(linkFile),
                       wideDescription = text::Wide(description);
    if (wideTarget.empty() || wideFile.empty() || (wideDescription.empty() && !description.empty()))
        return Done::Failed(ERROR_NO_UNICODE_TRANSLATION);

    // Declared first so COM outlives both interfaces below.
    ComApartment apartment;
    if (!apartment.ok()) return FromHresult(apartment.status());

    ComPtr<IShellLinkW> link;
    if (Done made = FromHresult(
            CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER, kIidShellLinkW, link.put_void()));
        !made)
        return made;
    // A setter that fails leaves a link without that part; Save still says whether there is one.
    std::ignore = link->SetPath(wideTarget.c_str());
    std::ignore = link->SetDescription(wideDescription.c_str());
    std::ignore = link->SetShowCmd(showCommand);

    ComPtr<IPersistFile> file;
    if (Done asked = FromHresult(link->QueryInterface(kIidPersistFile, file.put_void())); !asked) return asked;
    return FromHresult(file->Save(wideFile.c_str(), TRUE));
}

}  // namespace host
