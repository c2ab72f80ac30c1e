#include "FolderSecurity.h"

#include <windows.h>
#include <sddl.h>

#include <vector>

#include "Owner.h"
#include "Text.h"

namespace host {

namespace {
using LocalText = vk::Owner<LPWSTR, &LocalFree>;
using LocalDescriptor = vk::Owner<PSECURITY_DESCRIPTOR, &LocalFree>;
}  // namespace

std::string AdminFolderSddl(const std::string& userSid) {
    // 0x1301bf: read, write, execute and delete (modify); 0x1200a9: read and execute.
    return "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;" + userSid + ")(A;OICI;0x1200a9;;;BU)";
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

Done CreateAdminFolder(const std::string& path) {
    const Result<std::string> user = ProcessUserSid();
    if (!user) return Done::Failed(user.error());
    LocalDescriptor descriptor;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text::Wide(AdminFolderSddl(*user)).c_str(),
                                                              SDDL_REVISION_1, descriptor.put(), nullptr))
        return Done::Failed(GetLastError());
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    const std::wstring wide = text::Wide(path);
    if (wide.empty()) return Done::Failed(ERROR_NO_UNICODE_TRANSLATION);
    return FromBool(CreateDirectoryW(wide.c_str(), &attributes));
}

}  // namespace host
