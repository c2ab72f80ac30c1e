#pragma once
// What belongs to the machine's administrators: the rights the program gives
// what it makes, and whether a folder it finds can be trusted, judged from the
// folder's owner and DACL in SDDL.

#include <windows.h>

#include <string>

#include "Owner.h"
#include "host/Result.h"

namespace host {

using SecurityDescriptor = vk::Owner<PSECURITY_DESCRIPTOR, &LocalFree>;

// What the program makes: a protected DACL, handed down to everything below,
// giving SYSTEM and Administrators full control and Users read and execute.
std::string AdminSddl();
// A settings file the product writes as the user runs it: the same, and modify
// for that user (`userSid`), on this file alone.
std::string SettingsFileSddl(const std::string& userSid);

Result<SecurityDescriptor> DescriptorOf(const std::string& sddl);

// The SID, as text, of the user this process runs as.
Result<std::string> ProcessUserSid();

// The owner and DACL of an open file or folder, as SDDL ("O:...D:...").
Result<std::string> SecurityOf(HANDLE item);

// True when SYSTEM, Administrators or TrustedInstaller own the folder and no one
// else may write in it, delete it, or change its rights or owner.
bool OnlyAdministratorsCanChange(const std::string& sddl);
// True when someone other than those could delete or rename the folder: its
// owner, DELETE on it, or FILE_DELETE_CHILD on its parent (`parentSddl`).
bool OthersCanRemove(const std::string& sddl, const std::string& parentSddl);

// Makes Administrators the owner of an open folder (opened with WRITE_OWNER and
// WRITE_DAC) and gives it the protected DACL of AdminSddl.
Done GiveToAdministrators(HANDLE folder);

// False on a system that does not keep owners: one where even the Windows
// folder is not owned by the administrators (Wine reports every file as the
// Linux user's). No owner can be judged there, nor could one keep anyone out.
bool OwnersAreKept();

}  // namespace host
