// Removal and repair: what the installation wrote, the shortcuts, the group and the record.
#include <windows.h>
#include <shlobj.h>

#include <tuple>

#include "Folders.h"
#include "Formwizard.h"
#include "InstallLayout.h"
#include "Messages.h"
#include "RunProgress.h"
#include "RemovalGuard.h"
#include "RemoveOwned.h"
#include "host/Folder.h"
#include "host/Shell.h"

namespace {

std::string Note(const std::string& folder, const std::string& why) {
    return std::string(msg::NotRemoved) + folder + " (" + why + ")";
}

}  // namespace

bool TWizard::RemoveFolderTree(const std::string& folder) {
    if (!FolderExists(folder)) return false;
    if (auto why = RemoveOwned(folder, InstalledTree())) removalNotes_.push_back(Note(folder, *why));
    return true;
}

bool TWizard::Uninstall() {
    // Without a record the controls keep what they hold, and the folder is not vouched for.
    std::ignore = ReadInstallRecord();
    // A file another program holds could not be deleted: nothing goes, and the
    // record stays, until the user has closed it.
    if (!CheckNotInUse()) return false;
    RemoveInstalled();
    return true;
}

void TWizard::RemoveInstalled() {
    removalNotes_.clear();
    Hide();
    Progress->SetCaption(msg::Uninstalling);
    Progress->Show();
    Progress->SetProgress(20);

    const std::string destination = EditLocation->Text();
    if (!baseFolderKnown_) {
        removalNotes_.push_back(Note(msg::InstallationFolder, msg::WhyUnknownFolder));
    } else if (auto why = WhyNotAProductFolder(destination, ShellSystemFolders())) {
        removalNotes_.push_back(Note(destination, *why));
    } else {
        std::ignore = RemoveFolderTree(destination);  // a folder already gone is no failure
    }
    Progress->SetProgress(70);

    if (CK_DesktopIcon->Checked()) {
        // A shortcut the user deleted already is as good as one deleted now; one
        // that is a link to another file is not ours, and stays.
        if (host::Result<host::Folder> desktop = host::Folder::Open(GetDesktopFolder()))
            std::ignore = desktop->DeleteFile("Vaskel.lnk");
    }
    if (CK_Menu->Checked()) RemoveGroup();
    Progress->SetProgress(90);
    std::ignore = DeleteInstallRecord(RegistryBase);  // it said so itself, and the removal is done
    Progress->SetProgress(100);
}

void TWizard::RemoveGroup() {
    // Without the Programs folder there is no group to find: nothing else may go.
    if (auto programs = host::SpecialFolderPath(Handle(), CSIDL_PROGRAMS)) {
        const std::string group = *programs + "\\" + kGroupName;
        if (auto why = RemoveOwned(group, GroupTree())) removalNotes_.push_back(Note(group, *why));
    }
}

bool TWizard::Repair() {
    // Without a record it goes on with what the controls hold.
    std::ignore = ReadInstallRecord();
    removalNotes_.clear();
    // A file another program holds could not be replaced: nothing changes until it is let go.
    if (!CheckNotInUse()) return false;
    // One change of the files: what fails leaves the installation as it was.
    if (!RunInstallation(true)) {
        Progress->Hide();
        Show();
        return false;
    }
    // What the removal and the installation would leave: the record of the new
    // selection, and no group links of the old one; the close makes them again.
    WriteInstallRecord();
    if (CK_Menu->Checked()) RemoveGroup();
    return true;
}

std::string TWizard::RemovalReport(const char* closing) const {
    std::string text = closing;
    for (const auto& note : removalNotes_) text += "\r\n\r\n" + note + ".";
    return text;
}
