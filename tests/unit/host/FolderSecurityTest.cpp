// Wine keeps only what Unix mode bits can hold of a DACL, so no folder's DACL can
// be read back here: the descriptor is checked as the program builds it.
#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include "Scratch.h"
#include "host/FolderSecurity.h"

namespace {

TEST(AdminFolder, ProtectedFullControlForTheMachineModifyForTheInstallerReadForUsers) {
    const host::Result<std::string> user = host::ProcessUserSid();
    ASSERT_TRUE(user) << user.error();
    EXPECT_EQ(user->rfind("S-1-5-", 0), 0u) << *user;
    const std::string sddl = host::AdminFolderSddl(*user);
    EXPECT_EQ(sddl, "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;" + *user + ")(A;OICI;0x1200a9;;;BU)");

    // Read back by the system: protected from the parent, four grants, each handed down.
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1, &sd, nullptr));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(sd, &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED);
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(sd, &present, &acl, &defaulted) && present && acl);
    const DWORD modify = FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE;
    const DWORD masks[] = {FILE_ALL_ACCESS, FILE_ALL_ACCESS, modify, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE};
    ASSERT_EQ(acl->AceCount, 4u);
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        ASSERT_TRUE(GetAce(acl, i, reinterpret_cast<void**>(&ace)));
        EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE) << i;
        EXPECT_EQ(ace->Header.AceFlags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE) << i;
        EXPECT_EQ(ace->Mask, masks[i]) << i;
    }
    LocalFree(sd);

    Scratch s("admin");
    EXPECT_TRUE(host::CreateAdminFolder(s / "Vaskel"));
    EXPECT_TRUE(IsFolder(s / "Vaskel"));
    EXPECT_FALSE(host::CreateAdminFolder(s / "Vaskel"));  // made already: not by this call
    EXPECT_FALSE(host::CreateAdminFolder(s / "missing\\Vaskel"));
}

}  // namespace
