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
#include "Transaction.h"
#include "host/ErrorText.h"
#include "host/FolderSecurity.h"

namespace {

// The folders this run made, by handle, in the order made: a run that cannot
// finish deletes these, if they are still empty, and no other.
void TakeBack(std::deque<host::Folder>& made) {
    // What cannot go stays as it is: the run's own message already says it failed.
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) std::ignore = folder->DeleteIfEmpty();
    made.clear();
}

// The security a file is made with: the product's, and for a settings file the
// user's right to change it too.
std::string SecurityFor(const std::string& name, const std::string& userSid) {
    const bool settings = std::any_of(std::begin(kSettingsFiles), std::end(kSettingsFiles),
                                      [&](const char* file) { return text::SameName(file, name); });
    return settings && !userSid.empty() ? host::SettingsFileSddl(userSid) : host::AdminSddl();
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

std::string CannotWrite(const FileTransaction::Failure& failure) {
    return msg::CannotWriteFile + failure.path + "\r\n\r\n" + host::ErrorText(failure.error);
}

}  // namespace

bool TWizard::InstallFiles() { return RunInstallation(false); }

bool TWizard::RunInstallation(bool replacing) {
    // Every road here meets the checks, a repair too: its folder comes from the record.
    std::optional<HeldDestination> held = CheckDestination();
    if (!held) return false;
    Hide();
    Progress->SetCaption(msg::Installing);
    Progress->Show();

    std::deque<host::Folder> made;
    FileTransaction files;
    // Whatever stops the run from here takes back what it made, then says why.
    const auto fail = [&](const std::string& why) {
        files.Abandon();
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
        made.push_back(std::move(*folder));
        destination = &made.back();
    }
    if (held->takeOwnership && !GiveToAdministrators(*destination))
        return fail(msg::TheFolder + held->path + msg::BelongsToAnotherUser);

    Progress->SetStatus(msg::CreatingFolders);
    // Parents come first, so each sub-folder is made in one held already. One
    // that cannot be made shows later, as a file that cannot be written.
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
        host::Folder& kept = madeIt ? made.emplace_back(std::move(*folder))
                                    : held->subFolders.emplace(sub, std::move(*folder)).first->second;
        folders[sub] = &kept;
    }
    for (const std::string& sub : held->toTake)
        if (!GiveToAdministrators(held->subFolders.at(sub)))
            return fail(
                std::string(msg::TheFolder).append(destinationText).append(sub).append(msg::BelongsToAnotherUser));

    // Every file of the selection beside its place, read back; a repair also
    // takes away the files of what it no longer has. Nothing has changed yet.
    const std::string chosen = SelectedComponents();
    const std::string userSid = host::ProcessUserSid().value_or("");
    for (const Component& c : kComponents) {
        if (c.status) Progress->SetStatus(c.status);
        const bool wanted = chosen.find(c.digit) != std::string::npos;
        for (const PayloadEntry& row : PayloadFiles) {
            if (row.Component != c.digit || (!wanted && !replacing)) continue;
            const auto folder = folders.find(text::ParentFolder(row.TargetPath));
            const std::string name(text::LastName(row.TargetPath)), path = destinationText + row.TargetPath;
            if (folder == folders.end()) return fail(CannotWrite({path, ERROR_PATH_NOT_FOUND}));
            const bool staged = wanted
                                    ? files.Stage(*folder->second, name, path, **row.File, SecurityFor(name, userSid))
                                    : files.StageRemoval(*folder->second, name, path);
            if (!staged) return fail(CannotWrite(files.Failed()));
        }
        if (c.progressAfter >= 0) Progress->SetProgress(c.progressAfter);
    }
    // All at once: every old file aside, every new one in its place; a failure puts the old ones back.
    if (!files.Commit()) return fail(CannotWrite(files.Failed()));
    ComponentList = chosen;

    TabSheet->SetActivePage(StepIcons);
    Progress->Hide();
    Show();
    return true;
}
