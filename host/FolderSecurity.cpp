#include "FolderSecurity.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "Text.h"

namespace host {

namespace {

using LocalText = vk::Owner<LPWSTR, &LocalFree>;
using LocalSid = vk::Owner<PSID, &LocalFree>;

// What lets someone change a folder: write in it, delete in it or it, change
// its rights or its owner; every generic right that carries one of those.
constexpr ACCESS_MASK kChanges = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                 WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
constexpr char kTrustedInstaller[] = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

bool IsSid(PSID sid, const char* text) {
    LocalSid wanted;
    return ConvertStringSidToSidW(text::Wide(text).c_str(), wanted.put()) && EqualSid(sid, wanted.get());
}

bool IsAdministrators(PSID sid) {
    return sid && (IsWellKnownSid(sid, WinLocalSystemSid) || IsWellKnownSid(sid, WinBuiltinAdministratorsSid) ||
                   IsSid(sid, kTrustedInstaller));
}

// The parts of a descriptor given as SDDL; no owner and no descriptor at all
// when the text is not one.
struct Parsed {
    SecurityDescriptor descriptor;
    PSID owner = nullptr;
    PACL dacl = nullptr;
    bool daclPresent = false;
};

Parsed Parse(const std::string& sddl) {
    Parsed p;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text::Wide(sddl).c_str(), SDDL_REVISION_1,
                                                              p.descriptor.put(), nullptr))
        return p;
    BOOL defaulted = FALSE, present = FALSE;
    if (!GetSecurityDescriptorOwner(p.descriptor.get(), &p.owner, &defaulted)) p.owner = nullptr;
    if (GetSecurityDescriptorDacl(p.descriptor.get(), &present, &p.dacl, &defaulted)) p.daclPresent = present;
    return p;
}

// True when an entry that applies to the folder itself grants any of `rights`
// to someone who is not SYSTEM, Administrators or TrustedInstaller. No DACL at
// all lets everyone do everything. The owner's rights entry speaks for the owner.
bool OthersMay(const Parsed& p, ACCESS_MASK rights) {
    if (!p.descriptor) return true;
    if (!p.daclPresent || !p.dacl) return true;
    for (DWORD i = 0; i < p.dacl->AceCount; ++i) {
        ACE_HEADER* header = nullptr;
        if (!GetAce(p.dacl, i, reinterpret_cast<void**>(&header))) return true;
        if (header->AceFlags & INHERIT_ONLY_ACE) continue;  // for what is made below, not for the folder
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE && header->AceType != ACCESS_ALLOWED_CALLBACK_ACE_TYPE) {
            // Denials only take away; any other kind that grants is taken as a grant to anyone.
            if (header->AceType == ACCESS_DENIED_ACE_TYPE || header->AceType == ACCESS_DENIED_CALLBACK_ACE_TYPE)
                continue;
            return true;
        }
        auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header);
        if (!(ace->Mask & rights)) continue;
        PSID sid = &ace->SidStart;
        if (IsWellKnownSid(sid, WinCreatorOwnerSid)) continue;  // meaningful only on what is made below
        if (IsWellKnownSid(sid, WinCreatorOwnerRightsSid) ? IsAdministrators(p.owner) : IsAdministrators(sid)) continue;
        return true;
    }
    return false;
}

}  // namespace

std::string AdminSddl() { return "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)"; }

std::string SettingsFileSddl(const std::string& userSid) {
    // 0x1301bf: read, write, execute and delete (modify); 0x1200a9: read and execute.
    return "D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x1301bf;;;" + userSid + ")(A;;0x1200a9;;;BU)";
}

Result<SecurityDescriptor> DescriptorOf(const std::string& sddl) {
    SecurityDescriptor descriptor;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text::Wide(sddl).c_str(), SDDL_REVISION_1,
                                                              descriptor.put(), nullptr))
        return Result<SecurityDescriptor>::Failed(GetLastError());
    return descriptor;
}

Result<std::string> ProcessUserSid() {
    using Sid = Result<std::string>;
    vk::UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return Sid::Failed(GetLastError());
    DWORD size = 0;
    // Asks only for the size: the call fails by design, and size says how much.
    std::ignore = GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return Sid::Failed(GetLastError());
    std::vector<BYTE> buffer(size);
    if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return Sid::Failed(GetLastError());
    LocalText sidText;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, sidText.put()))
        return Sid::Failed(GetLastError());
    std::optional<std::string> sid = text::Utf8(sidText.get());
    if (!sid) return Sid::Failed(ERROR_NO_UNICODE_TRANSLATION);
    return *sid;
}

bool OnlyAdministratorsCanChange(const std::string& sddl) {
    const Parsed p = Parse(sddl);
    return IsAdministrators(p.owner) && !OthersMay(p, kChanges);
}

bool OthersCanRemove(const std::string& sddl, const std::string& parentSddl) {
    const Parsed p = Parse(sddl);
    return !IsAdministrators(p.owner) || OthersMay(p, DELETE | GENERIC_ALL) ||
           OthersMay(Parse(parentSddl), FILE_DELETE_CHILD | GENERIC_ALL);
}

Done GiveToAdministrators(HANDLE folder) {
    const Parsed p = Parse("O:BA" + AdminSddl());
    if (!p.descriptor) return Done::Failed(GetLastError());
    return FromStatus(static_cast<LONG>(
        SetSecurityInfo(folder, SE_FILE_OBJECT,
                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                        p.owner, nullptr, p.dacl, nullptr)));
}

bool OwnersAreKept() {
    static const bool kept = [] {
        const std::optional<std::wstring> windows =
            text::Grown([](wchar_t* buffer, DWORD size) { return GetSystemWindowsDirectoryW(buffer, size); });
        if (!windows) return true;  // nothing to tell by: every owner is judged
        const vk::UniqueHandle folder(CreateFileW(windows->c_str(), READ_CONTROL,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        const Result<std::string> sddl =
            folder ? SecurityOf(folder.get()) : Result<std::string>::Failed(GetLastError());
        return !sddl || IsAdministrators(Parse(*sddl).owner);
    }();
    return kept;
}

}  // namespace host
