// Wine keeps only what Unix mode bits can hold of a DACL, so no folder's DACL can
// be read back here: the descriptors are judged as SDDL, as the program reads them.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include "host/FolderSecurity.h"

namespace {

constexpr char kTrustedInstaller[] = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
constexpr char kAlice[] = "S-1-5-21-1-2-3-1001";

// What an ACL says: each entry's kind, flags and rights.
std::vector<std::tuple<BYTE, BYTE, DWORD>> Entries(const std::string& sddl) {
    std::vector<std::tuple<BYTE, BYTE, DWORD>> entries;
    const host::Result<host::SecurityDescriptor> sd = host::DescriptorOf(sddl);
    EXPECT_TRUE(sd) << sddl;
    if (!sd) return entries;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    EXPECT_TRUE(GetSecurityDescriptorControl(sd->get(), &control, &revision) && (control & SE_DACL_PROTECTED));
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    EXPECT_TRUE(GetSecurityDescriptorDacl(sd->get(), &present, &acl, &defaulted) && present && acl);
    for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        if (GetAce(acl, i, reinterpret_cast<void**>(&ace)))
            entries.emplace_back(ace->Header.AceType, ace->Header.AceFlags, ace->Mask);
    }
    return entries;
}

TEST(AdminSecurity, TheMachineControlsUsersReadAndTheInstallerChangesOnlyItsSettings) {
    const DWORD read = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;
    const DWORD modify = read | FILE_GENERIC_WRITE | DELETE;
    const BYTE inherit = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    using E = std::tuple<BYTE, BYTE, DWORD>;
    EXPECT_EQ(Entries(host::AdminSddl()),
              (std::vector<E>{{0, inherit, FILE_ALL_ACCESS}, {0, inherit, FILE_ALL_ACCESS}, {0, inherit, read}}));
    const host::Result<std::string> user = host::ProcessUserSid();
    ASSERT_TRUE(user) << user.error();
    EXPECT_EQ(user->rfind("S-1-5-", 0), 0u) << *user;
    // On the settings file alone, nothing handed down.
    EXPECT_EQ(Entries(host::SettingsFileSddl(*user)),
              (std::vector<E>{{0, 0, FILE_ALL_ACCESS}, {0, 0, FILE_ALL_ACCESS}, {0, 0, modify}, {0, 0, read}}));
}

TEST(AdminSecurity, OnlyFoldersOfTheMachineThatNoOneElseCanChangeAreTrusted) {
    const std::string ti = kTrustedInstaller, alice = kAlice;
    const std::pair<std::string, bool> cases[] = {
        {"O:BA" + host::AdminSddl(), true},
        {"O:SYD:(A;;FA;;;SY)(A;;0x1200a9;;;BU)", true},
        // As Program Files is: TrustedInstaller's, creator-owner rights for what is made below.
        {"O:" + ti + "D:P(A;;FA;;;" + ti + ")(A;;0x1301bf;;;SY)(A;;0x1301bf;;;BA)(A;OICIIO;GA;;;CO)(A;;0x1200a9;;;BU)",
         true},
        {"O:BAD:(A;OICIIO;FA;;;BU)", true},  // handed down only: not on the folder itself
        {"O:BAD:(D;;FA;;;BU)(A;;FA;;;BA)", true},
        {"O:BAD:(A;;FA;;;OW)", true},  // the owner's rights, and the owner is the machine's
        {"O:" + alice + "D:(A;;FA;;;SY)", false},
        {"O:BAD:(A;;0x1301bf;;;BU)", false},
        {"O:BAD:(A;;0x4;;;AU)", false},  // may add a sub-folder
        {"O:BAD:(A;;WD;;;WD)", false},   // anyone may rewrite the rights
        {"O:BAD:(A;;WO;;;" + alice + ")", false},
        {"O:BAD:(A;;DE;;;" + alice + ")", false},
        {"O:BA", false},  // no DACL at all lets everyone in
        {"O:" + alice + "D:(A;;FA;;;OW)", false},
        {"not a descriptor", false},
    };
    for (const auto& [sddl, trusted] : cases) EXPECT_EQ(host::OnlyAdministratorsCanChange(sddl), trusted) << sddl;
}

TEST(AdminSecurity, AParentThatOthersCouldDeleteOrRenameIsNoPlaceToBuildOn) {
    const std::string alice = kAlice;
    // The root of a drive as Windows makes it: users may make folders there, not delete them.
    const std::string root =
        "O:" + std::string(kTrustedInstaller) + "D:(A;;FA;;;BA)(A;;FA;;;SY)(A;;0x4;;;AU)(A;;0x1200a9;;;BU)";
    const std::string ours = "O:BA" + host::AdminSddl();
    EXPECT_FALSE(host::OthersCanRemove(ours, root));
    EXPECT_TRUE(host::OthersCanRemove("O:" + alice + "D:(A;;FA;;;BA)", root));    // its owner may do anything
    EXPECT_TRUE(host::OthersCanRemove("O:BAD:(A;;0x1301bf;;;AU)", root));         // modify carries delete
    EXPECT_TRUE(host::OthersCanRemove(ours, "O:BAD:(A;;FA;;;BU)"));               // delete inside the parent
    EXPECT_TRUE(host::OthersCanRemove(ours, "O:BAD:(A;;0x40;;;" + alice + ")"));  // FILE_DELETE_CHILD alone
    EXPECT_FALSE(host::OthersCanRemove(ours, "O:BAD:(A;OICIIO;FA;;;BU)"));        // for what is below only
    EXPECT_FALSE(host::OthersCanRemove("O:BAD:(A;;0x1200a9;;;WD)", root));        // reading is harmless
}

}  // namespace
