#include "OneSetup.h"

#include <sddl.h>

#include <string>

namespace {

constexpr wchar_t kSpace[] = L"Kestrelmoor.VaskelSetup";
// Where Windows has no private namespace (Wine): the session-wide names, made
// for the administrators; a system that keeps no rights keeps nobody out there.
constexpr wchar_t kGlobal[] = L"Global\\Kestrelmoor Vaskel Setup";
// SYSTEM and Administrators only.
constexpr wchar_t kAdminsOnly[] = L"D:P(A;;GA;;;SY)(A;;GA;;;BA)";

using CreateBoundary = HANDLE(WINAPI*)(LPCWSTR, ULONG);
using AddSid = BOOL(WINAPI*)(HANDLE*, PSID);
using CreateSpace = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPVOID, LPCWSTR);
using OpenSpace = HANDLE(WINAPI*)(LPVOID, LPCWSTR);
using CloseSpace = BOOLEAN(WINAPI*)(HANDLE, ULONG);
using DeleteBoundary = VOID(WINAPI*)(HANDLE);

// Looked up, not imported: Wine lacks most of them, and a missing import would
// stop the program before it could say anything.
template <typename F>
F Kernel(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

struct AdminsOnly {
    vk::Owner<PSECURITY_DESCRIPTOR, &LocalFree> descriptor;
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    AdminsOnly() {
        if (ConvertStringSecurityDescriptorToSecurityDescriptorW(kAdminsOnly, SDDL_REVISION_1, descriptor.put(),
                                                                 nullptr))
            attributes.lpSecurityDescriptor = descriptor.get();
    }
    SECURITY_ATTRIBUTES* get() { return attributes.lpSecurityDescriptor ? &attributes : nullptr; }
};

struct Found {
    DWORD process;
    HWND window;
};

// A window of the first setup that shows and has a title bar: the wizard or the
// progress dialog, not the backdrop behind them.
BOOL CALLBACK FindShowing(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<Found*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found->process || !IsWindowVisible(window)) return TRUE;
    if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION)) return TRUE;
    found->window = window;
    return FALSE;
}

}  // namespace

OneSetup::OneSetup() {
    AdminsOnly security;
    const auto createBoundary = Kernel<CreateBoundary>("CreateBoundaryDescriptorW");
    const auto addSid = Kernel<AddSid>("AddSIDToBoundaryDescriptor");
    const auto createSpace = Kernel<CreateSpace>("CreatePrivateNamespaceW");
    const auto openSpace = Kernel<OpenSpace>("OpenPrivateNamespaceW");
    boundary_ = createBoundary && addSid && createSpace && openSpace ? createBoundary(kSpace, 0) : nullptr;
    std::wstring mutexName = kGlobal, ownerName = std::wstring(kGlobal) + L" Owner";
    if (boundary_) {
        BYTE sid[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof sid;
        if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size) || !addSid(&boundary_, sid))
            return;  // no name can be had: not the first
        space_ = createSpace(security.get(), boundary_, kSpace);
        if (!space_ && GetLastError() == ERROR_ALREADY_EXISTS) space_ = openSpace(boundary_, kSpace);
        if (!space_) return;
        mutexName = std::wstring(kSpace) + L"\\OneSetup";
        ownerName = std::wstring(kSpace) + L"\\Owner";
    }
    mutex_.reset(CreateMutexW(security.get(), FALSE, mutexName.c_str()));
    // Not had, or had by another: either way this is not the one setup.
    if (!mutex_ || GetLastError() == ERROR_ALREADY_EXISTS) return;
    first_ = true;
    owner_.reset(
        CreateFileMappingW(INVALID_HANDLE_VALUE, security.get(), PAGE_READWRITE, 0, sizeof(DWORD), ownerName.c_str()));
    if (owner_)
        if (void* view = MapViewOfFile(owner_.get(), FILE_MAP_WRITE, 0, 0, sizeof(DWORD))) {
            *static_cast<DWORD*>(view) = GetCurrentProcessId();
            UnmapViewOfFile(view);
        }
}

OneSetup::~OneSetup() {
    mutex_.reset();
    owner_.reset();
    if (space_)
        if (const auto close = Kernel<CloseSpace>("ClosePrivateNamespace")) close(space_, 0);
    if (boundary_)
        if (const auto remove = Kernel<DeleteBoundary>("DeleteBoundaryDescriptor")) remove(boundary_);
}

bool OneSetup::BringFirstForward() const {
    const std::wstring ownerName = space_ ? std::wstring(kSpace) + L"\\Owner" : std::wstring(kGlobal) + L" Owner";
    const vk::UniqueHandle owner(OpenFileMappingW(FILE_MAP_READ, FALSE, ownerName.c_str()));
    if (!owner) return false;
    Found found{0, nullptr};
    if (const void* view = MapViewOfFile(owner.get(), FILE_MAP_READ, 0, 0, sizeof(DWORD))) {
        found.process = *static_cast<const DWORD*>(view);
        UnmapViewOfFile(view);
    }
    if (!found.process) return false;
    EnumWindows(FindShowing, reinterpret_cast<LPARAM>(&found));
    if (!found.window) return false;
    // A box the first setup shows stands in front of its window: that is what the user must answer.
    HWND target = GetLastActivePopup(found.window);
    if (IsIconic(found.window)) ShowWindow(found.window, SW_RESTORE);
    return SetForegroundWindow(target ? target : found.window) != FALSE;
}
