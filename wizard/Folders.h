#pragma once
#include <windows.h>

#include <string>

// Where the path's last backslash or colon stands, read character by character
// in the code page: the trail byte of a double-byte character is never taken
// for a backslash. npos when there is none.
size_t LastSeparator(const std::string& path, UINT codePage = CP_ACP);

// The text up to and including its last backslash or colon; empty when it has neither.
std::string ParentOf(const std::string& path, UINT codePage = CP_ACP);

// The folder that holds the path, to stand in: its ParentOf without that closing
// backslash, unless a colon or another backslash precedes it ("C:\", "\\").
std::string ParentFolder(const std::string& path, UINT codePage = CP_ACP);

// True when the path's last character is a backslash, read as LastSeparator
// reads: "表" (0x95 0x5C in code page 932) ends in that byte, not in a backslash.
bool EndsWithBackslash(const std::string& path, UINT codePage = CP_ACP);

// The path with one backslash at its end: added only when the last character
// is not one already; an empty path becomes "\".
std::string WithTrailingBackslash(const std::string& path, UINT codePage = CP_ACP);

// The path without its closing backslash, unless that backslash is a root's ("C:\\").
std::string WithoutClosingBackslash(std::string path, UINT codePage = CP_ACP);

// True when the path names an existing folder (a trailing backslash is allowed).
bool FolderExists(const std::string& path);

// The folder itself when it exists, else the nearest folder above it that does;
// empty when none does.
std::string NearestExistingFolder(std::string path);

// True when the path is a link (a reparse point): it leads to another place.
bool IsLink(const std::string& path);

// Creates the folder and every missing parent. True when it exists afterwards
// or counts as a root; false when a creation failed. Folders made by the inner
// levels stay when an outer one fails. An empty path raises vk::Exception.
[[nodiscard]] bool CreateFolderPath(const std::string& path);
