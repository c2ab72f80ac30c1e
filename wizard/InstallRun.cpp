#include <windows.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Components.h"
#include "Folders.h"
#include "Formwizard.h"
#include "InstallLayout.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "RunProgress.h"
#include "Payload.h"
#include "RemoveOwned.h"
#include "host/FolderSecurity.h"

namespace {

// What this run made, so that a run that cannot finish takes it back and
// leaves what was there before.
struct Made {
    std::string destination;           // with its closing backslash
    std::string above;                 // the nearest folder that was there before (the destination, if it was)
    std::vector<std::string> folders;  // the sub-folders it made
    std::vector<std::string> files;    // the files it made, relative
};

Made StartMade(const std::string& destination) {
    Made made{destination, NearestExistingFolder(destination), {}, {}};
    // With nothing above it there, nothing above it can be made either.
    if (made.above.empty()) made.above = text::WithoutClosingBackslash(destination);
    return made;
}

// Through the removal's own walk: links are never entered, and only the names
// listed are deleted. Then the folders above the destination that the run made.
void TakeBack(const Made& made) {
    const std::string folder = text::WithoutClosingBackslash(made.destination);
    OwnedTree tree{made.files, {std::begin(kSubFolders), std::end(kSubFolders)}, {}};
    for (const char* sub : kSubFolders)
        if (std::find(made.folders.begin(), made.folders.end(), sub) == made.folders.end()) tree.kept.push_back(sub);
    if (text::SameName(made.above, folder)) tree.kept.emplace_back();
    // What cannot go stays as it is: the run's own message already says it failed.
    std::ignore = RemoveOwned(folder, tree);
    for (std::string f = text::ParentFolder(folder);
         f.size() > made.above.size() && RemoveDirectoryW(text::Wide(f).c_str()); f = text::ParentFolder(f)) {}
}

// Writes the rows of one component, in row order, by their relative names; each
// is read back before it takes its place. Remembers the full path of the first
// file that failed.
void WriteComponent(char component, Made& made, std::string& firstFailure) {
    for (const PayloadEntry& row : PayloadFiles) {
        if (row.Component != component) continue;
        const bool existed = PathAttributes(row.TargetPath) != INVALID_FILE_ATTRIBUTES;
        const bool written = (*row.File)->WriteToFile(row.TargetPath);
        if (!existed && written) made.files.emplace_back(row.TargetPath);
        if (!written && firstFailure.empty()) firstFailure = made.destination + row.TargetPath;
    }
}

// The destination and any missing parents. A destination made here belongs to
// the machine's administrators: the folder above it may let every user change
// what is created in it, and the product must not be changed by them.
bool MakeDestination(const std::string& destination) {
    const std::string folder = text::WithoutClosingBackslash(destination);
    return CreateFolderPath(text::ParentOf(folder)) && static_cast<bool>(host::CreateAdminFolder(folder));
}

}  // namespace

bool TWizard::InstallFiles() {
    // Every road here meets the checks, a repair too: its folder comes from the record.
    if (!CheckDestination()) return false;
    Hide();
    // A repair arrives with the removal's caption still on the dialog.
    Progress->SetCaption(msg::Installing);
    Progress->Show();

    const std::string destination = text::WithTrailingBackslash(EditLocation->Text());
    Made made = StartMade(destination);
    // Whatever stops the run from here takes back what it made, then says why.
    const auto fail = [&](const std::string& why) {
        TakeBack(made);
        vk::PlainBox(why);
        return false;
    };
    if (!FolderExists(destination) && !MakeDestination(destination)) return fail(msg::CannotCreateDirectory);

    Progress->SetStatus(msg::CreatingFolders);
    // A sub-folder that someone replaced by a link leads out of the destination:
    // nothing is made or written through it. Parents come first, so none is
    // created inside a link either.
    for (const char* sub : kSubFolders) {
        if (IsLink(destination + sub)) return fail(msg::FolderIsLink + (destination + sub));
        if (CreateDirectoryW(text::Wide(destination + sub).c_str(), nullptr)) made.folders.emplace_back(sub);
    }

    const std::string chosen = SelectedComponents();
    std::string firstFailure;
    for (const Component& c : kComponents) {
        if (c.status) Progress->SetStatus(c.status);
        // The files go by relative name: if the destination cannot be made current
        // they would land in whatever folder happens to be current instead.
        if (&c == &kComponents[0]) {
            if (!SetCurrentDirectoryW(text::Wide(destination).c_str())) return fail(msg::CannotCreateDirectory);
            ComponentList = chosen;
        }
        if (chosen.find(c.digit) != std::string::npos) WriteComponent(c.digit, made, firstFailure);
        if (c.progressAfter >= 0) Progress->SetProgress(c.progressAfter);
    }

    if (!firstFailure.empty()) return fail(msg::CannotWriteFile + firstFailure);

    TabSheet->SetActivePage(StepIcons);
    Progress->Hide();
    Show();
    return true;
}
