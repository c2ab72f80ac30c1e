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

void TWizard::ShowRecordedComponents() {
    // A list without the core's digit was not written by the program: the boxes stay.
    if (ComponentList.find('1') == std::string::npos) return;
    for (const Component& c : kComponents)
        if (c.box) (this->*c.box)->SetChecked(ComponentList.find(c.digit) != std::string::npos);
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

std::optional<HeldDestination> TWizard::CheckDestination() {
    if (!IsLocationValid()) {
        vk::PlainBox(msg::InvalidFolder);
        return std::nullopt;
    }
    std::string why;
    std::optional<HeldDestination> held = HoldDestination(EditLocation->Text(), why);
    if (!held) {
        vk::PlainBox(why);
        return std::nullopt;
    }
    const std::optional<DriveSpace> space =
        SpaceFor(text::WithTrailingBackslash(EditLocation->Text()), SelectedComponents());
    if (space && space->needed > space->free) {
        vk::PlainBox(NoRoomMessage(*space));
        return std::nullopt;
    }
    return held;
}
