#pragma once
// The removal's walk: only what the program wrote goes, each folder once it is
// empty; everything else stays and is counted.

#include <optional>
#include <string>
#include <vector>

// What the program writes below a folder, by paths relative to it.
struct OwnedTree {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    // Folders that were there before: walked through, never removed ("" is the
    // folder itself).
    std::vector<std::string> kept;
};

// The 22 product files and the ten sub-folders of the destination.
const OwnedTree& InstalledTree();
// The program group's shortcut files.
const OwnedTree& GroupTree();

// Deletes the tree's files from the folder, each folder held by handle and its
// files deleted through it; then its sub-folders, deepest first, and the folder
// itself once empty. Links are never entered nor deleted through, names the
// tree does not hold are never touched, and no folder of the system is emptied
// whatever path leads to it. nullopt when the folder is gone (or never was),
// otherwise why it stays, for the closing message.
[[nodiscard]] std::optional<std::string> RemoveOwned(const std::string& folder, const OwnedTree& owned);
