#pragma once

// Every text the wizard shows, exactly as the user reads it: in message boxes,
// on its buttons, and in the progress dialog.
namespace msg {
inline constexpr char ConfirmUninstall[] =
    "This will completely remove Vaskel from your computer. Are you sure you want to continue?";
inline constexpr char Removed[] = "Vaskel has been removed from your computer. Press OK to exit.";
inline constexpr char ConfirmRepair[] =
    "This will update/repair the selected Vaskel components. Are you sure you want to continue?";
inline constexpr char Updated[] = "Vaskel installation has been updated. Press OK to exit.";
inline constexpr char InvalidFolder[] = "Invalid Installation Folder. Please choose another.";
inline constexpr char ConfirmExit[] = "Are you sure you want exit from Vaskel Setup?";
inline constexpr char AlreadyRunning[] = "Vaskel Setup is already running.";
inline constexpr char CannotCreateDirectory[] = "Cannot create directory. Please Choose another.";
inline constexpr char CannotWriteFile[] = "Cannot write file: ";
// Follows the folder's path.
inline constexpr char FolderIsLink[] = "Cannot install into a link to another folder: ";
// "The folder C:\Vaskel belongs to another user. Please choose another.", and its kin.
inline constexpr char TheFolder[] = "The folder ";
inline constexpr char BelongsToAnotherUser[] = " belongs to another user. Please choose another.";
inline constexpr char OthersCanMove[] = " can be moved or deleted by other users. Please choose another.";
inline constexpr char NoPermissions[] = " is on a drive that cannot keep permissions. Please choose another.";
// Files in use: the files, one a line, between these two.
inline constexpr char FilesInUse[] = "These Vaskel files are in use:";
inline constexpr char CloseAndTryAgain[] = "Please close Vaskel and try again.";
// A drive too small: "There is not enough room on the drive: 3.2 MB needed, 0.9 MB free. Please ...".
inline constexpr char NoRoom[] = "There is not enough room on the drive: ";
inline constexpr char NoRoomNeeded[] = " needed, ";
inline constexpr char NoRoomFree[] = " free. Please choose another folder.";
inline constexpr char UnableToCreateDirectory[] = "Unable to create directory";
inline constexpr char CannotCreateGroup[] = "Cannot create group: ";
inline constexpr char CannotCreateShortcut[] = "Cannot create shortcut: ";
inline constexpr char ErrorOpeningKey[] = "Error opening key";
inline constexpr char ErrorOpeningParentKey[] = "Error opening parent key ";
inline constexpr char BrowseTitle[] = "Select Installation Folder...";
inline constexpr char FolderNameUnusable[] = "The name of this folder cannot be used. Please choose another.";
}  // namespace msg

// Why the removal left a folder in place; each becomes a line of the closing message.
namespace msg {
inline constexpr char NotRemoved[] = "Not removed: ";
inline constexpr char WhyRoot[] = "it is the root of a drive or share";
inline constexpr char WhyNotAbsolute[] = "it is not a full folder path";
inline constexpr char WhySystemFolder[] = "it is, or holds, a folder of Windows or of your user profile";
inline constexpr char WhyUnknownFolder[] = "the installation record does not say clearly where Vaskel was installed";
inline constexpr char WhyFilesLeft[] = "it, or something in it, could not be deleted";
inline constexpr char InstallationFolder[] = "the installation folder";
inline constexpr char WhyLink[] = "it is a link to another folder";
// Follows a count: "3 files that Vaskel Setup did not install".
inline constexpr char NotInstalledByUs[] = " that Vaskel Setup did not install";
}  // namespace msg

// The Next button's captions, and the progress dialog's captions and status texts.
namespace msg {
inline constexpr char NextCaption[] = "Next >>";
inline constexpr char FinishCaption[] = "Finish";
inline constexpr char Installing[] = "Installing...";
inline constexpr char Uninstalling[] = "Uninstalling...";
inline constexpr char CreatingFolders[] = "Creating Folders...";
inline constexpr char CreatingCore[] = "Creating Core Files...";
inline constexpr char CreatingSim[] = "Creating VaskelSim Files...";
inline constexpr char CreatingHelp[] = "Creating Help Files...";
inline constexpr char CreatingInteractive[] = "Creating Interactive Help Files...";
}  // namespace msg
