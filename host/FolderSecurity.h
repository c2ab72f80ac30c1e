#pragma once
// A folder that belongs to the machine's administrators: other users of the
// machine can read and run what is in it, but not change it.

#include <string>

#include "host/Result.h"

namespace host {

// The folder's security descriptor in SDDL: a protected DACL, inherited by
// everything below, giving SYSTEM and Administrators full control, the user
// `userSid` modify, and Users read and execute; nothing from the parent.
std::string AdminFolderSddl(const std::string& userSid);

// The SID, as text, of the user this process runs as.
Result<std::string> ProcessUserSid();

// Creates one folder with that descriptor. Fails when the descriptor cannot be
// made (nothing is created then) or the folder cannot be created.
Done CreateAdminFolder(const std::string& path);

}  // namespace host
