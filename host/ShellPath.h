#pragma once
// The file-system path of a shell item, for the shell's own calls here.
#include <shlobj.h>

#include <string>

#include "host/Result.h"

namespace host {

// ERROR_PATH_NOT_FOUND for an item with no file-system path.
Result<std::string> PathOfItem(PCIDLIST_ABSOLUTE item);

}  // namespace host
