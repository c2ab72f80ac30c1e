#include "RemoveOwned.h"

#include <windows.h>

#include <algorithm>
#include <tuple>

#include "Destination.h"
#include "InstallLayout.h"
#include "Messages.h"
#include "Text.h"
#include "Payload.h"

namespace {

// What kept a folder: entries the program did not write, and its own that stayed.
struct Kept {
    int files = 0;
    int folders = 0;
    bool stuck = false;
};

bool Holds(const std::vector<std::string>& paths, const std::string& path) {
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return text::SameName(p, path); });
}

// A relative path's own name, after its folder's.
std::string NameOf(const std::string& relative) { return std::string(text::LastName(relative)); }

// Counts what is still in a folder that could not be removed.
void CountKept(const std::vector<host::Entry>& entries, const std::string& relative, const OwnedTree& owned,
               Kept& kept) {
    for (const host::Entry& entry : entries) {
        const std::string mine = relative.empty() ? entry.name : relative + "\\" + entry.name;
        const bool folder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool link = (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (folder && !link && Holds(owned.folders, mine)) continue;  // counted when it was left
        if (!folder && !link && Holds(owned.files, mine))
            kept.stuck = true;
        else
            ++(folder ? kept.folders : kept.files);
    }
}

// Deletes the tree's files and sub-folders in the held folder, through it and
// never through a link, then the folder itself once it is empty. True when it went.
bool Remove(host::Folder& folder, const std::string& relative, const OwnedTree& owned, Kept& kept) {
    // A file that stays keeps its folder, and the folder is counted below; one
    // that is a link is not ours, and is counted as another program's.
    for (const std::string& file : owned.files)
        if (text::ParentFolder(file) == relative) std::ignore = folder.DeleteFile(NameOf(file));
    for (const std::string& sub : owned.folders) {
        if (text::ParentFolder(sub) != relative) continue;
        host::Result<host::Folder> child = folder.OpenFolder(NameOf(sub), host::Folder::Hold::ToRemove);
        // A link where a folder of ours should be leads elsewhere: it is not entered.
        if (child)
            Remove(*child, sub, owned, kept);
        else if (child.error() != ERROR_FILE_NOT_FOUND && child.error() != host::kIsLink)
            kept.stuck = true;
    }
    if (Holds(owned.kept, relative)) return false;
    const host::Result<std::vector<host::Entry>> entries = folder.Entries();
    if (!entries) {
        kept.stuck = true;
        return false;
    }
    if (!entries->empty()) {
        CountKept(*entries, relative, owned, kept);
        return false;
    }
    // Empty, yet not removable: something holds it.
    if (folder.DeleteIfEmpty()) return true;
    kept.stuck = true;
    return false;
}

std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Why(const Kept& kept) {
    std::string why;
    if (kept.files || kept.folders) {
        if (kept.files) why = Counted(kept.files, "file", "files");
        if (kept.files && kept.folders) why += " and ";
        if (kept.folders) why += Counted(kept.folders, "folder", "folders");
        why += msg::NotInstalledByUs;
    }
    if (kept.stuck || why.empty()) why += (why.empty() ? "" : "; ") + std::string(msg::WhyFilesLeft);
    return why;
}

}  // namespace

const OwnedTree& InstalledTree() {
    static const OwnedTree tree = [] {
        OwnedTree t;
        for (const PayloadEntry& row : PayloadFiles) t.files.push_back(row.TargetPath);
        t.folders.assign(std::begin(kSubFolders), std::end(kSubFolders));
        return t;
    }();
    return tree;
}

const OwnedTree& GroupTree() {
    static const OwnedTree tree = [] {
        OwnedTree t;
        for (const GroupShortcut& s : kGroupShortcuts) t.files.push_back(std::string(s.name) + ".lnk");
        return t;
    }();
    return tree;
}

std::optional<std::string> RemoveOwned(const std::string& folder, const OwnedTree& owned) {
    const std::string path = text::WithoutClosingBackslash(folder);
    host::Result<host::Folder> held = host::Folder::Open(path, host::Folder::Hold::ToRemove);
    if (!held) {
        if (held.error() == host::kIsLink) return std::string(msg::WhyLink);
        // Gone, never there, or a file of that name: nothing to remove.
        const DWORD error = held.error();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY)
            return std::nullopt;
        return std::string(msg::WhyFilesLeft);
    }
    // Wherever the path led, the place itself must be one the product may be removed from.
    if (auto why = WhyNotAProductPlace(*held, path)) return why;
    Kept kept;
    if (Remove(*held, "", owned, kept)) return std::nullopt;
    return Why(kept);
}
