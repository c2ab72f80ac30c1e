#pragma once
// The system's own words for an error code, for the boxes that say why.
#include <windows.h>

#include <string>

namespace host {

// In the user's language, as the system has it, without the closing line end;
// "Error <n>." when it has none.
std::string ErrorText(DWORD error);

}  // namespace host
