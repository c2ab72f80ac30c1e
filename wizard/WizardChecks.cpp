// What the wizard checks before a run changes anything, and the box it shows
// when the run could not finish.
#include "Folders.h"
#include "Formwizard.h"
#include "InstallLayout.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "RemovalGuard.h"
#include "RunChecks.h"

std::string TWizard::SelectedComponents() const {
    std::string digits = "1";
    if (CK_VaskelSim->Checked()) digits += '2';
    if (CK_DocEn->Checked()) digits += '3';
    if (CK_DocPt->Checked()) digits += '4';
    if (CK_Animate->Checked()) digits += '5';
    return digits;
}

bool TWizard::CheckNotInUse() {
    // Only a folder the removal will walk can hold files it would fail to delete.
    const std::string folder = EditLocation->Text();
    if (!baseFolderKnown_ || WhyNotAProductFolder(folder, ShellSystemFolders())) return true;
    const std::vector<std::string> held = FilesInUse(folder);
    if (held.empty()) return true;
    vk::PlainBox(InUseMessage(held));
    return false;
}

bool TWizard::CheckDestination() {
    if (!IsLocationValid()) {
        vk::PlainBox(msg::InvalidFolder);
        return false;
    }
    const std::string destination = WithTrailingBackslash(EditLocation->Text());
    for (const char* sub : kSubFolders) {
        if (IsLink(destination + sub)) {
            vk::PlainBox(msg::FolderIsLink + (destination + sub));
            return false;
        }
    }
    const std::optional<DriveSpace> space = SpaceFor(destination, SelectedComponents());
    if (space && space->needed > space->free) {
        vk::PlainBox(NoRoomMessage(*space));
        return false;
    }
    return true;
}
