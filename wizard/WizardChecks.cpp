// What the wizard checks before a run changes anything, and the box it shows
// when the run could not finish.
#include "Components.h"
#include "Folders.h"
#include "Formwizard.h"
#include "InstallLayout.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "RemovalGuard.h"
#include "RunChecks.h"

std::string TWizard::SelectedComponents() const {
    std::string digits;
    for (const Component& c : kComponents)
        if (!c.box || (this->*c.box)->Checked()) digits += c.digit;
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
    const std::string destination = text::WithTrailingBackslash(EditLocation->Text());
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
