#include "FolderSecurity.h"

#include <windows.h>
#include <sddl.h>

#include <vector>

#include "Owner.h"

namespace host {

namespace {
using LocalText = vk::Owner<LPSTR, &LocalFree>;
using LocalDescriptor = vk::Owner<PSECURITY_DESCRIPTOR, &LocalFree>;
}  // namespace

std::string AdminFolderSddl(const std::string& userSid) {
    // 0x1301bf: read, write, execute and delete (modify); 0x1200a9: read and execute.
    return "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;" + userSid + ")(A;OICI;0x1200a9;;;BU)";
}

std::optional<std::string> ProcessUserSid() {
    vk::UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return std::nullopt;
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);  // asks only for the size
    if (size == 0) return std::nullopt;
    std::vector<BYTE> buffer(size);
    if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return std::nullopt;
    LocalText text;
    if (!ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, text.put()))
        return std::nullopt;
    return std::string(text.get());
}

bool CreateAdminFolder(const std::string& path) {
    const std::optional<std::string> user = ProcessUserSid();
    if (!user) return false;
    LocalDescriptor descriptor;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(AdminFolderSddl(*user).c_str(), SDDL_REVISION_1,
                                                              descriptor.put(), nullptr))
        return false;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    return CreateDirectoryA(path.c_str(), &attributes) != FALSE;
}

}  // namespace host
