#include <windows.h>

#include <string>

#include "Folders.h"
#include "Formwizard.h"
#include "Installdlg.h"
#include "InstallLayout.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "Payload.h"
#include "host/FolderSecurity.h"

namespace {

// Writes the rows of one component, in row order, by their relative names.
// Remembers the full path of the first file that could not be written.
void WriteComponent(char component, const std::string& destination, std::string& firstFailure) {
    for (const PayloadEntry& row : PayloadFiles) {
        if (row.Component != component) continue;
        if (!(*row.File)->WriteToFile(row.TargetPath) && firstFailure.empty())
            firstFailure = destination + row.TargetPath;
    }
}

// The destination and any missing parents. A destination made here belongs to
// the machine's administrators: the folder above it may let every user change
// what is created in it, and the product must not be changed by them.
bool MakeDestination(const std::string& destination) {
    std::string folder = destination;
    if (EndsWithBackslash(folder)) folder.pop_back();
    return CreateFolderPath(ParentOf(folder)) && host::CreateAdminFolder(folder);
}

}  // namespace

bool TWizard::InstallFiles() {
    // Every road here meets the rule, a repair too: its folder comes from the record.
    if (!IsLocationValid()) {
        vk::PlainBox(msg::InvalidFolder);
        return false;
    }
    Hide();
    // A repair arrives with the removal's caption still on the dialog.
    FormInstall->SetCaption("Installing...");
    FormInstall->Show();

    const std::string destination = WithTrailingBackslash(EditLocation->Text());
    if (!FolderExists(destination) && !MakeDestination(destination)) {
        vk::PlainBox(msg::CannotCreateDirectory);
        return false;
    }

    FormInstall->SetStatus("Creating Folders...");
    // A sub-folder that someone replaced by a link leads out of the destination:
    // nothing is made or written through it. Parents come first, so none is
    // created inside a link either.
    for (const char* sub : kSubFolders) {
        if (IsLink(destination + sub)) {
            vk::PlainBox(msg::FolderIsLink + (destination + sub));
            return false;
        }
        CreateDirectoryA((destination + sub).c_str(), nullptr);
    }

    FormInstall->SetStatus("Creating Core Files...");
    // The files go by relative name: if the destination cannot be made current
    // they would land in whatever folder happens to be current instead.
    if (!SetCurrentDirectoryA(destination.c_str())) {
        vk::PlainBox(msg::CannotCreateDirectory);
        return false;
    }
    ComponentList.assign(1, '1');  // the core is always written
    std::string firstFailure;
    WriteComponent('1', destination, firstFailure);

    FormInstall->SetStatus("Creating VaskelSim Files...");
    if (CK_VaskelSim->Checked()) {
        ComponentList += '2';
        WriteComponent('2', destination, firstFailure);
    }
    FormInstall->SetProgress(50);

    FormInstall->SetStatus("Creating Help Files...");
    if (CK_DocEn->Checked()) {
        ComponentList += '3';
        WriteComponent('3', destination, firstFailure);
    }
    FormInstall->SetProgress(60);

    if (CK_DocPt->Checked()) {
        ComponentList += '4';
        WriteComponent('4', destination, firstFailure);
    }
    FormInstall->SetProgress(80);

    FormInstall->SetStatus("Creating Interactive Help Files...");
    if (CK_Animate->Checked()) {
        ComponentList += '5';
        WriteComponent('5', destination, firstFailure);
    }
    FormInstall->SetProgress(100);

    if (!firstFailure.empty()) {
        vk::PlainBox(msg::CannotWriteFile + firstFailure);
        return false;
    }

    TabSheet->SetActivePage(StepIcons);
    FormInstall->Hide();
    Show();
    return true;
}
