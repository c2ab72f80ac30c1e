#include <windows.h>

#include "Application.h"
#include "Exception.h"
#include "Formwizard.h"
#include "Installdlg.h"
#include "Mainform.h"
#include "Owner.h"

namespace {
// Before any other static initialiser may load a library: only System32 is searched,
// and, where this Windows offers it, no image is loaded from a remote share and
// System32's copy of a DLL wins over one of the same name elsewhere. Without the
// policy (older Windows, Wine) the search path alone must do.
struct RestrictDllSearch {
    RestrictDllSearch() {
        SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
        using SetPolicy = BOOL(WINAPI*)(PROCESS_MITIGATION_POLICY, PVOID, SIZE_T);
        const auto set = reinterpret_cast<SetPolicy>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetProcessMitigationPolicy")));
        if (!set) return;
        PROCESS_MITIGATION_IMAGE_LOAD_POLICY policy{};
        policy.NoRemoteImages = 1;
        policy.PreferSystem32Images = 1;
        static_cast<void>(set(ProcessImageLoadPolicy, &policy, sizeof policy));  // a refusal changes nothing
    }
} restrictDllSearch __attribute__((init_priority(101)));
// One setup at a time, in every session of the machine. The mutex goes with the
// process that holds it, so a setup that ended or crashed never blocks the next.
constexpr wchar_t kOneSetup[] = L"Global\\Kestrelmoor Vaskel Setup";
constexpr wchar_t kWizardCaption[] = L"Vaskel Setup Wizard";  // as the wizard's layout names it

// A second start brings the first wizard to the front, if it shows.
void BringFirstForward() {
    HWND wizard = FindWindowW(nullptr, kWizardCaption);
    if (!wizard || !IsWindowVisible(wizard)) return;
    if (IsIconic(wizard)) ShowWindow(wizard, SW_RESTORE);
    SetForegroundWindow(wizard);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const vk::UniqueHandle oneSetup(CreateMutexW(nullptr, FALSE, kOneSetup));
    if (oneSetup && GetLastError() == ERROR_ALREADY_EXISTS) {
        BringFirstForward();
        return 0;
    }
    try {
        vk::Application.Initialize();
        vk::Application.SetTitle("Vaskel Setup");
        vk::Application.CreateForm(MainWindow, "mainform.layout");
        vk::Application.CreateForm(Wizard, "wizard.layout");
        vk::Application.CreateForm(FormInstall, "installdlg.layout");
        vk::Application.Run();
    } catch (const std::exception& e) {
        vk::Application.ShowException(e);
    }
    vk::Application.DestroyForms();
    return 0;
}
