#pragma once
// Watches the shell and COM calls the wizard makes, at this executable's import
// table: special-folder lookups (which a test may make fail), COM
// initialisation, and open requests
// (answered here, so no folder window is started). What the link object is
// told, and where it is saved, is seen by patching its class's method tables,
// which every instance shares.

#include "TestSupport.h"
#include "Text.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <set>
#include <string>
#include <vector>

namespace test {

struct OpenRequest {
    HWND owner = reinterpret_cast<HWND>(0xdeadbeef);
    std::string verb = "deadbeef", file = "deadbeef";
    bool noParameters = false, noDirectory = false;
    INT show = 0xdeadbeef;
};

struct ShellSeen {
    std::vector<std::pair<HWND, int>> lookups;  // owner, CSIDL
    std::set<int> failing;                      // CSIDLs that give no item list
    std::vector<std::string> com;               // "init" (single-threaded) / "uninit" / "open", in order
    std::vector<std::string> linkPaths;         // the files links are saved to
    std::vector<OpenRequest> opens;
    std::vector<std::string> linkCalls;  // "path:...", "description:...", "show:5", "other"
};

inline ShellSeen* shellSeen = nullptr;
inline decltype(&SHGetSpecialFolderLocation) realLocation = nullptr;
inline decltype(&CoInitializeEx) realCoInit = nullptr;
inline decltype(&CoUninitialize) realCoUninit = nullptr;

// Method slots of IShellLinkW, counted from QueryInterface, and of IPersistFile.
enum LinkSlot {
    kSetDescription = 7,
    kSetWorkingDirectory = 9,
    kSetArguments = 11,
    kSetHotkey = 13,
    kSetShowCmd = 15,
    kSetIconLocation = 17,
    kSetRelativePath = 18,
    kSetPath = 20,
    kSlotCount = 21
};
constexpr int kSaveSlot = 6;
inline void* realLinkSlot[kSlotCount] = {};
inline void* realSave = nullptr;

inline std::string Utf8Of(LPCWSTR text) { return text ? text::Utf8(text).value_or("(not UTF-16)") : "(null)"; }
inline void SeeLink(const std::string& call) {
    if (shellSeen) shellSeen->linkCalls.push_back(call);
}
inline HRESULT STDMETHODCALLTYPE OnSetPath(IShellLinkW* self, LPCWSTR path) {
    SeeLink("path:" + Utf8Of(path));
    return reinterpret_cast<HRESULT(STDMETHODCALLTYPE*)(IShellLinkW*, LPCWSTR)>(realLinkSlot[kSetPath])(self, path);
}
inline HRESULT STDMETHODCALLTYPE OnSetDescription(IShellLinkW* self, LPCWSTR text) {
    SeeLink("description:" + Utf8Of(text));
    return reinterpret_cast<HRESULT(STDMETHODCALLTYPE*)(IShellLinkW*, LPCWSTR)>(realLinkSlot[kSetDescription])(self,
                                                                                                               text);
}
inline HRESULT STDMETHODCALLTYPE OnSetShowCmd(IShellLinkW* self, int show) {
    SeeLink("show:" + std::to_string(show));
    return reinterpret_cast<HRESULT(STDMETHODCALLTYPE*)(IShellLinkW*, int)>(realLinkSlot[kSetShowCmd])(self, show);
}
// The setters that must not be used; they fail without touching the object.
inline HRESULT STDMETHODCALLTYPE OnOtherText(IShellLinkW*, LPCWSTR) {
    SeeLink("other");
    return E_FAIL;
}
inline HRESULT STDMETHODCALLTYPE OnOtherIcon(IShellLinkW*, LPCWSTR, int) {
    SeeLink("other");
    return E_FAIL;
}
inline HRESULT STDMETHODCALLTYPE OnOtherHotkey(IShellLinkW*, WORD) {
    SeeLink("other");
    return E_FAIL;
}
// The file a link is saved to, as the object is given it.
inline HRESULT STDMETHODCALLTYPE OnSave(IPersistFile* self, LPCOLESTR file, BOOL remember) {
    if (shellSeen) shellSeen->linkPaths.push_back(Utf8Of(file));
    return reinterpret_cast<HRESULT(STDMETHODCALLTYPE*)(IPersistFile*, LPCOLESTR, BOOL)>(realSave)(self, file,
                                                                                                   remember);
}

// Patches one slot of a method table shared by every instance of the class.
inline void WriteSlot(void** table, int slot, void* value) {
    DWORD old = 0;
    VirtualProtect(&table[slot], sizeof(void*), PAGE_READWRITE, &old);
    table[slot] = value;
    VirtualProtect(&table[slot], sizeof(void*), old, &old);
}

class LinkTablePatch {
public:
    LinkTablePatch() {
        // shell32 is loaded for the whole run, so the tables outlive this apartment.
        const HRESULT init = CoInitialize(nullptr);
        IShellLinkW* link = nullptr;
        IPersistFile* file = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                       reinterpret_cast<void**>(&link)))) {
            table_ = *reinterpret_cast<void***>(link);
            if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
                fileTable_ = *reinterpret_cast<void***>(file);
                file->Release();
            }
            link->Release();
        }
        if (SUCCEEDED(init)) CoUninitialize();
        if (!table_ || !fileTable_) return;
        const std::pair<int, void*> hooks[] = {
            {kSetPath, reinterpret_cast<void*>(&OnSetPath)},
            {kSetDescription, reinterpret_cast<void*>(&OnSetDescription)},
            {kSetShowCmd, reinterpret_cast<void*>(&OnSetShowCmd)},
            {kSetWorkingDirectory, reinterpret_cast<void*>(&OnOtherText)},
            {kSetArguments, reinterpret_cast<void*>(&OnOtherText)},
            {kSetRelativePath, reinterpret_cast<void*>(&OnOtherIcon)},
            {kSetHotkey, reinterpret_cast<void*>(&OnOtherHotkey)},
            {kSetIconLocation, reinterpret_cast<void*>(&OnOtherIcon)},
        };
        for (const auto& [slot, hook] : hooks) {
            realLinkSlot[slot] = table_[slot];
            WriteSlot(table_, slot, hook);
        }
        realSave = fileTable_[kSaveSlot];
        WriteSlot(fileTable_, kSaveSlot, reinterpret_cast<void*>(&OnSave));
    }
    ~LinkTablePatch() {
        if (!table_ || !fileTable_) return;
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (realLinkSlot[slot]) WriteSlot(table_, slot, realLinkSlot[slot]);
        WriteSlot(fileTable_, kSaveSlot, realSave);
    }
    LinkTablePatch(const LinkTablePatch&) = delete;
    LinkTablePatch& operator=(const LinkTablePatch&) = delete;
    bool ok() const { return table_ != nullptr && fileTable_ != nullptr; }

private:
    void** table_ = nullptr;
    void** fileTable_ = nullptr;
};

inline HRESULT WINAPI OnLocation(HWND owner, int csidl, LPITEMIDLIST* list) {
    if (shellSeen) {
        shellSeen->lookups.emplace_back(owner, csidl);
        if (shellSeen->failing.count(csidl)) {
            *list = nullptr;
            return E_FAIL;
        }
    }
    return realLocation(owner, csidl, list);
}
inline HRESULT WINAPI OnCoInit(LPVOID reserved, DWORD model) {
    if (shellSeen) shellSeen->com.push_back(model & COINIT_MULTITHREADED ? "init-multithreaded" : "init");
    return realCoInit(reserved, model);
}
inline void WINAPI OnCoUninit() {
    if (shellSeen) shellSeen->com.push_back("uninit");
    realCoUninit();
}
inline HINSTANCE WINAPI OnOpen(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                               INT show) {
    if (shellSeen) {
        shellSeen->opens.push_back(
            {owner, Utf8Of(verb), Utf8Of(file), parameters == nullptr, directory == nullptr, show});
        shellSeen->com.push_back("open");
    }
    return reinterpret_cast<HINSTANCE>(42);
}

// The folder picker, answered as a Cancel without showing anything.
inline PIDLIST_ABSOLUTE WINAPI OnBrowse(LPBROWSEINFOW) {
    if (shellSeen) shellSeen->com.push_back("browse");
    return nullptr;
}

struct ShellWatch {
    ShellSeen calls;
    // Made before the import patches, so its own COM calls are not counted.
    LinkTablePatch linkTable;
    ImportPatch location{"shell32.dll", "SHGetSpecialFolderLocation", reinterpret_cast<void*>(&OnLocation)};
    ImportPatch coInit{"ole32.dll", "CoInitializeEx", reinterpret_cast<void*>(&OnCoInit)};
    ImportPatch coUninit{"ole32.dll", "CoUninitialize", reinterpret_cast<void*>(&OnCoUninit)};
    ImportPatch open{"shell32.dll", "ShellExecuteW", reinterpret_cast<void*>(&OnOpen)};
    ImportPatch browse{"shell32.dll", "SHBrowseForFolderW", reinterpret_cast<void*>(&OnBrowse)};
    ShellWatch() {
        realLocation = location.original<decltype(realLocation)>();
        realCoInit = coInit.original<decltype(realCoInit)>();
        realCoUninit = coUninit.original<decltype(realCoUninit)>();
        shellSeen = &calls;
    }
    ~ShellWatch() { shellSeen = nullptr; }
    bool ok() const {
        return linkTable.ok() && location.ok() && coInit.ok() && coUninit.ok() && open.ok() && browse.ok();
    }
};

}  // namespace test
