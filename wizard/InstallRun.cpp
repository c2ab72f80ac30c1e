#include <windows.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Components.h"
#include "Destination.h"
#include "Formwizard.h"
#include "InstallLayout.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "Payload.h"
#include "RunProgress.h"
#include "Text.h"
#include "host/FolderSecurity.h"

namespace {

// What this run made, by handle, so that a run that cannot finish deletes
// exactly these, whatever names they have come to have, and nothing else.
struct Made {
    std::deque<host::Folder> folders;     // in the order made: parents before children
    std::vector<vk::UniqueHandle> files;  // files that took a name nothing had
};

void TakeBack(Made& made) {
    // What cannot go stays as it is: the run's own message already says it failed.
    for (const vk::UniqueHandle& file : made.files) std::ignore = host::Folder::DeleteByHandle(file.get());
    made.files.clear();  // each goes with its last handle
    for (auto folder = made.folders.rbegin(); folder != made.folders.rend(); ++folder)
        std::ignore = folder->DeleteIfEmpty();
}

// The security a file is made with: the product's, and for a settings file the
// user's right to change it too.
std::string SecurityFor(const std::string& name, const std::string& userSid) {
    const bool settings = std::any_of(std::begin(kSettingsFiles), std::end(kSettingsFiles),
                                      [&](const char* file) { return text::SameName(file, name); });
    return settings && !userSid.empty() ? host::SettingsFileSddl(userSid) : host::AdminSddl();
}

// Writes one file beside its place under a fresh name, reads it back, then gives
// it its name: a name nothing had is taken, one that something had is replaced.
bool WriteFile(const host::Folder& folder, const std::string& name, const DSetupFile& record, const std::string& sddl,
               Made& made) {
    host::Result<vk::UniqueHandle> file = folder.MakeFile(host::Folder::FreshName(name), sddl);
    if (!file) return false;
    const host::Result<bool> replaced =
        record.WriteTo(file->get()) ? folder.Rename(file->get(), name, true) : host::Result<bool>::Failed(0);
    if (!replaced) {
        std::ignore = host::Folder::DeleteByHandle(file->get());  // never placed: nobody else has it
        return false;
    }
    if (!*replaced) made.files.push_back(std::move(*file));
    return true;
}

// Makes a sub-folder of the run, or opens one that came meanwhile; a link is refused.
host::Result<host::Folder> MakeOrOpen(const host::Folder& parent, const std::string& name, bool& madeIt) {
    host::Result<host::Folder> folder = parent.MakeFolder(name, host::AdminSddl());
    madeIt = static_cast<bool>(folder);
    if (!folder && folder.error() == ERROR_ALREADY_EXISTS) return parent.OpenFolder(name);
    return folder;
}

bool GiveToAdministrators(const host::Folder& folder) {
    const host::Result<vk::UniqueHandle> owned = folder.Reopen(READ_CONTROL | WRITE_DAC | WRITE_OWNER);
    return owned && host::GiveToAdministrators(owned->get());
}

}  // namespace

bool TWizard::InstallFiles() {
    // Every road here meets the checks, a repair too: its folder comes from the record.
    std::optional<HeldDestination> held = CheckDestination();
    if (!held) return false;
    Hide();
    // A repair arrives with the removal's caption still on the dialog.
    Progress->SetCaption(msg::Installing);
    Progress->Show();

    Made made;
    // Whatever stops the run from here takes back what it made, then says why.
    const auto fail = [&](const std::string& why) {
        TakeBack(made);
        vk::PlainBox(why);
        return false;
    };
    const std::string destinationText = text::WithTrailingBackslash(EditLocation->Text());

    // The destination and the folders missing above it, each made in the one above.
    host::Folder* destination = &held->chain.back();
    for (const std::string& name : held->missing) {
        host::Result<host::Folder> folder = destination->MakeFolder(name, host::AdminSddl());
        if (!folder) return fail(msg::CannotCreateDirectory);
        made.folders.push_back(std::move(*folder));
        destination = &made.folders.back();
    }
    if (held->takeOwnership && !GiveToAdministrators(*destination))
        return fail(msg::TheFolder + held->path + msg::BelongsToAnotherUser);

    Progress->SetStatus(msg::CreatingFolders);
    // Parents come first, so each sub-folder is made in one held already. One
    // that cannot be made shows later, as files that cannot be written.
    std::map<std::string, const host::Folder*> folders{{"", destination}};
    for (const char* sub : kSubFolders) {
        const auto parent = folders.find(text::ParentFolder(sub));
        if (parent == folders.end()) continue;
        if (const auto found = held->subFolders.find(sub); found != held->subFolders.end()) {
            folders[sub] = &found->second;
            continue;
        }
        bool madeIt = false;
        host::Result<host::Folder> folder = MakeOrOpen(*parent->second, std::string(text::LastName(sub)), madeIt);
        if (!folder && folder.error() == host::kIsLink) return fail(msg::FolderIsLink + (destinationText + sub));
        if (!folder) continue;
        host::Folder& kept = madeIt ? made.folders.emplace_back(std::move(*folder))
                                    : held->subFolders.emplace(sub, std::move(*folder)).first->second;
        folders[sub] = &kept;
    }
    for (const std::string& sub : held->toTake)
        if (!GiveToAdministrators(held->subFolders.at(sub)))
            return fail(
                std::string(msg::TheFolder).append(destinationText).append(sub).append(msg::BelongsToAnotherUser));

    const std::string chosen = SelectedComponents();
    ComponentList = chosen;
    const std::string userSid = host::ProcessUserSid().value_or("");
    std::string firstFailure;
    for (const Component& c : kComponents) {
        if (c.status) Progress->SetStatus(c.status);
        if (chosen.find(c.digit) != std::string::npos) {
            for (const PayloadEntry& row : PayloadFiles) {
                if (row.Component != c.digit) continue;
                const auto folder = folders.find(text::ParentFolder(row.TargetPath));
                const std::string name(text::LastName(row.TargetPath));
                const bool written = folder != folders.end() &&
                                     WriteFile(*folder->second, name, **row.File, SecurityFor(name, userSid), made);
                if (!written && firstFailure.empty()) firstFailure = destinationText + row.TargetPath;
            }
        }
        if (c.progressAfter >= 0) Progress->SetProgress(c.progressAfter);
    }
    if (!firstFailure.empty()) return fail(msg::CannotWriteFile + firstFailure);

    TabSheet->SetActivePage(StepIcons);
    Progress->Hide();
    Show();
    return true;
}
