#include "Destination.h"

#include <windows.h>

#include "InstallLayout.h"
#include "Messages.h"
#include "RemovalGuard.h"
#include "Text.h"
#include "host/FolderSecurity.h"

namespace {

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

std::string Joined(const std::string& folder, const std::string& name) {
    return text::WithTrailingBackslash(folder) + name;
}

// What every system folder is, and every folder that holds one, up to its
// drive's root; read once. A folder missing now is judged by its name alone.
const std::vector<host::FileId>& SystemPlaces() {
    static const std::vector<host::FileId> places = [] {
        std::vector<host::FileId> ids;
        for (std::string path : ShellSystemFolders()) {
            for (;;) {
                const vk::UniqueHandle folder(CreateFileW(text::Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
                if (folder)
                    if (const host::Result<host::FileId> id = host::IdOf(folder.get())) ids.push_back(*id);
                const std::string parent = text::ParentFolder(path);
                if (parent.empty() || parent == path) break;
                path = parent;
            }
        }
        return ids;
    }();
    return places;
}

std::string FolderMessage(const std::string& folder, const char* why) { return msg::TheFolder + folder + why; }

bool IsEmpty(const host::Folder& folder) {
    const host::Result<std::vector<host::Entry>> entries = folder.Entries();
    return entries && entries->empty();
}

// Owners and rights, where the system keeps them: a folder that is not the
// administrators' may be taken only while it is empty.
enum class Verdict { Trusted, Take, Foreign };
Verdict Judge(const host::Folder& folder) {
    const host::Result<std::string> sddl = host::SecurityOf(folder.get());
    if (sddl && host::OnlyAdministratorsCanChange(*sddl)) return Verdict::Trusted;
    return IsEmpty(folder) ? Verdict::Take : Verdict::Foreign;
}

// Every folder of the chain below the root that someone else could delete or
// rename, the destination included (as it will be once it is taken).
std::optional<std::string> WhyOthersCouldMove(const HeldDestination& held) {
    for (size_t i = 1; i < held.chain.size(); ++i) {
        const bool destination = held.missing.empty() && i + 1 == held.chain.size();
        const std::string& path = held.chainPaths[i];
        host::Result<std::string> sddl = destination && held.takeOwnership
                                             ? host::Result<std::string>("O:BA" + host::AdminSddl())
                                             : host::SecurityOf(held.chain[i].get());
        const host::Result<std::string> parent = host::SecurityOf(held.chain[i - 1].get());
        if (!sddl || !parent || host::OthersCanRemove(*sddl, *parent)) return FolderMessage(path, msg::OthersCanMove);
    }
    return std::nullopt;
}

// The sub-folders the run will write into, as far as they exist: no link, and
// each the administrators' or empty.
std::optional<std::string> HoldSubFolders(HeldDestination& held, bool judge) {
    const host::Folder& destination = held.chain.back();
    for (const char* sub : kSubFolders) {
        const std::string parentPath = text::ParentFolder(sub);
        const host::Folder* parent = &destination;
        if (!parentPath.empty()) {
            const auto found = held.subFolders.find(parentPath);
            if (found == held.subFolders.end()) continue;  // made by the run, and all below it
            parent = &found->second;
        }
        host::Result<host::Folder> folder = parent->OpenFolder(std::string(text::LastName(sub)));
        if (!folder && Missing(folder.error())) continue;
        if (!folder && folder.error() == host::kIsLink) return msg::FolderIsLink + Joined(held.path, sub);
        if (!folder) return std::string(msg::CannotCreateDirectory);
        if (judge) {
            const Verdict verdict = Judge(*folder);
            if (verdict == Verdict::Foreign) return FolderMessage(Joined(held.path, sub), msg::BelongsToAnotherUser);
            if (verdict == Verdict::Take) held.toTake.push_back(sub);
        }
        held.subFolders.emplace(sub, std::move(*folder));
    }
    return std::nullopt;
}

std::optional<std::string> Hold(HeldDestination& held, const std::string& text) {
    held.path = text::WithoutClosingBackslash(text);
    const std::string root = RootOf(held.path);
    if (root.empty()) return std::string(msg::InvalidFolder);
    host::Result<host::Folder> rootFolder = host::Folder::Open(root);
    if (!rootFolder) return std::string(msg::CannotCreateDirectory);
    held.chain.push_back(std::move(*rootFolder));
    held.chainPaths.push_back(root);

    std::string walked = root;
    for (size_t start = root.size(); start < held.path.size();) {
        const size_t end = std::min(held.path.find('\\', start), held.path.size());
        const std::string name = held.path.substr(start, end - start);
        start = end + 1;
        walked = Joined(walked, name);
        if (!held.missing.empty()) {
            held.missing.push_back(name);
            continue;
        }
        host::Result<host::Folder> child = held.chain.back().OpenFolder(name);
        if (child) {
            held.chain.push_back(std::move(*child));
            held.chainPaths.push_back(walked);
        } else if (Missing(child.error())) {
            held.missing.push_back(name);
        } else {
            return child.error() == host::kIsLink ? msg::FolderIsLink + walked
                                                  : std::string(msg::CannotCreateDirectory);
        }
    }

    const host::Result<bool> keeps = host::KeepsPermissions(held.chain.back().get());
    if (!keeps || !*keeps) return FolderMessage(held.path, msg::NoPermissions);

    // Where it really is: the names below the last folder that exists follow it.
    const bool exists = held.missing.empty();
    if (exists) {
        if (WhyNotAProductPlace(held.chain.back(), held.path)) return std::string(msg::InvalidFolder);
    } else if (IsAbsolutePath(held.chain.back().Path())) {
        std::string place = held.chain.back().Path();
        for (const std::string& name : held.missing) place = Joined(place, name);
        if (WhyNotAProductFolder(place, ShellSystemFolders())) return std::string(msg::InvalidFolder);
    }

    const bool judge = host::OwnersAreKept();
    if (judge && exists && held.chain.size() > 1) {
        const Verdict verdict = Judge(held.chain.back());
        if (verdict == Verdict::Foreign) return FolderMessage(held.path, msg::BelongsToAnotherUser);
        held.takeOwnership = verdict == Verdict::Take;
    }
    if (judge)
        if (auto why = WhyOthersCouldMove(held)) return why;
    if (exists && held.chain.size() > 1) return HoldSubFolders(held, judge);
    return std::nullopt;
}

}  // namespace

std::optional<HeldDestination> HoldDestination(const std::string& text, std::string& why) {
    HeldDestination held;
    if (std::optional<std::string> refused = Hold(held, text)) {
        why = *refused;
        return std::nullopt;
    }
    return held;
}

std::optional<std::string> WhyNotAProductPlace(const host::Folder& folder, const std::string& openedAs) {
    // The path it was opened by has been judged already; a path of its own, not yet.
    if (IsAbsolutePath(folder.Path()) && !text::SameName(folder.Path(), text::WithoutClosingBackslash(openedAs)))
        if (auto why = WhyNotAProductFolder(folder.Path(), ShellSystemFolders())) return why;
    const host::Result<host::FileId> id = folder.Id();
    if (!id) return std::nullopt;  // the path's own rules have spoken
    for (const host::FileId& place : SystemPlaces())
        if (place == *id) return std::string(msg::WhySystemFolder);
    return std::nullopt;
}
