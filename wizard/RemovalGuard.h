#pragma once
#include <optional>
#include <string>
#include <vector>

// Folders the product must never be put in or removed from: which, and why.

// "X:\..." or "\\server\share\...": a path that names the same place whatever
// the current drive and folder are.
bool IsAbsolutePath(const std::string& path);

// A drive or share root: "C:", "C:\", "\\server\share", "\\server\share\".
bool IsRootPath(const std::string& path);

// The root of a full path, with its closing backslash ("C:\", "\\server\share\");
// empty for any other form.
std::string RootOf(const std::string& path);

// Why the folder may not hold the product, or nullopt when it may: the one rule
// for what the installation writes into and the removal deletes from. Refused:
// anything but a full path, a drive or share root, a link, and the shell's own
// folders (`systemFolders`: Windows, Program Files, the profile ...) or a folder
// that holds one.
std::optional<std::string> WhyNotAProductFolder(const std::string& folder,
                                                const std::vector<std::string>& systemFolders);

// The shell's system folders on this machine, as full paths, those missing now
// included; read at the first call.
const std::vector<std::string>& ShellSystemFolders();
