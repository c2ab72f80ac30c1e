#include <windows.h>

#include "Application.h"
#include "Exception.h"
#include "Formwizard.h"
#include "Installdlg.h"
#include "Mainform.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "OneSetup.h"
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
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    vk::Application.SetTitle("Vaskel Setup");
    // One setup at a time, in every session of the machine. The name goes with
    // the process that holds it, so a setup that ended or crashed never blocks the next.
    const OneSetup oneSetup;
    if (!oneSetup.First()) {
        if (!oneSetup.BringFirstForward()) vk::PlainBox(msg::AlreadyRunning);
        return ERROR_INSTALL_ALREADY_RUNNING;
    }
    try {
        vk::Application.Initialize();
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
