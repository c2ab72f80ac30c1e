#include "LinkReader.h"

#include <objidl.h>
#include <shlobj.h>

#include "Text.h"
#include "host/ComPtr.h"

namespace test {

LinkFacts ReadLink(const std::string& file) {
    LinkFacts facts;
    const std::wstring wide = text::Wide(file);
    host::ComApartment apartment;
    host::ComPtr<IShellLinkW> link;
    host::ComPtr<IPersistFile> persist;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.put_void())) &&
        SUCCEEDED(persist->Load(wide.c_str(), STGM_READ))) {
        wchar_t text[MAX_PATH] = {};
        LPITEMIDLIST items = nullptr;
        // A target that does not exist has no item list: its raw path is all there is.
        if (!(SUCCEEDED(link->GetIDList(&items)) && items && SHGetPathFromIDListW(items, text)))
            link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        facts.target = text::Utf8(text).value_or("(not UTF-16)");
        CoTaskMemFree(items);
        text[0] = L'\0';
        link->GetDescription(text, MAX_PATH);
        facts.description = text::Utf8(text).value_or("(not UTF-16)");
    }
    HANDLE f = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD read = 0;
    if (f == INVALID_HANDLE_VALUE || SetFilePointer(f, 0x3C, nullptr, FILE_BEGIN) != 0x3C ||
        !ReadFile(f, &facts.show, 4, &read, nullptr) || read != 4)
        facts.show = 0xdeadbeef;
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    return facts;
}

}  // namespace test
