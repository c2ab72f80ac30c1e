#pragma once
// The shell services the setup needs: special folders, the folder picker,
// shortcut files and opening a folder window. UTF-8 texts throughout, handed
// to the shell in UTF-16: ERROR_NO_UNICODE_TRANSLATION where one cannot be.

#include <windows.h>

#include <string>

#include "host/Result.h"

namespace host {

// File-system path of a special folder (CSIDL_PROGRAMS, CSIDL_DESKTOPDIRECTORY, ...);
// fails when the shell has no such folder or it has no file-system path.
Result<std::string> SpecialFolderPath(HWND owner, int csidl);

// The path the shell has on record for a special folder, read without building an
// item list (several times cheaper) and whether or not the folder exists now;
// fails when it has no file-system path.
Result<std::string> RecordedFolderPath(int csidl);

// The shell's modal folder-browse dialog over the whole namespace: the chosen
// folder's path. ERROR_CANCELLED when the user cancelled, ERROR_PATH_NOT_FOUND
// when the chosen item has no file-system path.
Result<std::string> BrowseForFolder(HWND owner, const std::string& title);

// Writes a .lnk file at linkFile pointing at target; it worked when the link was saved.
Done WriteShellLink(const std::string& target, const std::string& linkFile, const std::string& description,
                    int showCommand);

// Opens the folder's window without taking the focus. A missing folder is not
// asked for: ERROR_FILE_NOT_FOUND. Otherwise a failure carries ShellExecuteA's
// own answer (at most 32; the small ones are the system's codes).
Done OpenFolderWindow(HWND owner, const std::string& folder);

}  // namespace host
