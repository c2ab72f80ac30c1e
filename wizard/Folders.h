#pragma once
#include <string>

#include "Text.h"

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

// The path's attributes, INVALID_FILE_ATTRIBUTES when it names nothing.
unsigned long PathAttributes(const std::string& path);
