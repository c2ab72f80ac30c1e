// In the test build, in place of the program's reader of owners and rights:
// Wine keeps neither, so every folder reads as the administrators' own, but
// those named as $VASKEL_TEST_FOREIGN, which read as another user's.
#include <cstdlib>

#include "Text.h"
#include "host/Folder.h"
#include "host/FolderSecurity.h"

namespace host {

Result<std::string> SecurityOf(HANDLE item) {
    const char* foreign = std::getenv("VASKEL_TEST_FOREIGN");
    const Result<std::string> path = FinalPath(item);
    if (foreign && *foreign && path && text::SameName(text::LastName(*path), foreign))
        return std::string("O:S-1-5-21-1-2-3-1001D:(A;OICI;FA;;;S-1-5-21-1-2-3-1001)(A;OICI;FA;;;SY)");
    return "O:BA" + AdminSddl();
}

}  // namespace host
