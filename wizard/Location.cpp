#include "Formwizard.h"
#include "RemovalGuard.h"

// The installation takes only a folder that its own removal would take later.
bool TWizard::IsLocationValid() { return !WhyNotAProductFolder(EditLocation->Text(), ShellSystemFolders()); }
