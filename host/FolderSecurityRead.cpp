// Alone in its file: a test build of the program puts another reader in its
// place, to stand for owners that Wine cannot keep.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include "Text.h"
#include "host/FolderSecurity.h"

namespace host {

Result<std::string> SecurityOf(HANDLE item) {
    PSECURITY_DESCRIPTOR read = nullptr;
    const DWORD status = GetSecurityInfo(item, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                         nullptr, nullptr, nullptr, nullptr, &read);
    const SecurityDescriptor descriptor(read);
    if (status != ERROR_SUCCESS) return Result<std::string>::Failed(status);
    vk::Owner<LPWSTR, &LocalFree> sddl;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor.get(), SDDL_REVISION_1,
                                                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                                              sddl.put(), nullptr))
        return Result<std::string>::Failed(GetLastError());
    std::optional<std::string> text = text::Utf8(sddl.get());
    if (!text) return Result<std::string>::Failed(ERROR_NO_UNICODE_TRANSLATION);
    return *text;
}

}  // namespace host
