#include "Transaction.h"

#include <tuple>

FileTransaction::~FileTransaction() {
    if (!committed_) Abandon();
}

bool FileTransaction::Fail(const Change& change, DWORD error) {
    failure_ = {change.path, error ? error : ERROR_GEN_FAILURE};
    return false;
}

// What has the name is held from now on, so that it is still the same file when
// the commit moves it; a link is not held, and is replaced, never followed.
bool FileTransaction::FindOld(Change& change) {
    host::Result<vk::UniqueHandle> old = change.folder->HoldFile(change.name);
    if (old) {
        change.old = std::move(*old);
        return true;
    }
    if (old.error() == ERROR_FILE_NOT_FOUND) return true;
    if (old.error() == host::kIsLink) {
        change.replaceOld = true;
        return true;
    }
    return Fail(change, old.error());
}

bool FileTransaction::Stage(const host::Folder& folder, const std::string& name, const std::string& path,
                            const DSetupFile& record, const std::string& sddl) {
    Change change(folder, name, path);
    change.fresh = host::Folder::FreshName(name);
    host::Result<vk::UniqueHandle> made = folder.MakeFile(change.fresh, sddl);
    if (!made) return Fail(change, made.error());
    change.staged = std::move(*made);
    if (!record.WriteTo(change.staged.get())) {
        const DWORD error = GetLastError();
        std::ignore = host::Folder::DeleteByHandle(change.staged.get());  // made here, and nobody else has it
        return Fail(change, error ? error : ERROR_WRITE_FAULT);
    }
    const bool found = FindOld(change);
    changes_.push_back(std::move(change));  // staged: taken back with the rest if anything fails
    return found;
}

bool FileTransaction::StageRemoval(const host::Folder& folder, const std::string& name, const std::string& path) {
    Change change(folder, name, path);
    if (!FindOld(change)) return false;
    // A link of someone else's under a product file's name is not the product's to remove.
    if (change.old) changes_.push_back(std::move(change));
    return true;
}

DWORD FileTransaction::Rename(const Change& change, HANDLE item, const char* step, const std::string& name,
                              bool replace) {
    if (fault)
        if (const DWORD injected = fault(step, change.path)) return injected;
    const host::Result<bool> renamed = change.folder->Rename(item, name, replace);
    return renamed ? ERROR_SUCCESS : renamed.error();
}

bool FileTransaction::Commit() {
    for (Change& change : changes_) {
        if (change.old) {
            change.aside = host::Folder::FreshName(change.name);
            if (const DWORD error = Rename(change, change.old.get(), "aside", change.aside, false)) {
                Fail(change, error);  // before the undo, which lets go of every change
                Undo();
                return false;
            }
            change.movedAside = true;
        }
        if (change.staged) {
            if (const DWORD error = Rename(change, change.staged.get(), "place", change.name, change.replaceOld)) {
                Fail(change, error);
                Undo();
                return false;
            }
            change.placed = true;
        }
    }
    committed_ = true;
    // The old files go with their handles: each is the one this run moved aside.
    // One that cannot is left under its aside name, where it harms nothing.
    for (Change& change : changes_)
        if (change.old) std::ignore = host::Folder::DeleteByHandle(change.old.get());
    changes_.clear();
    return true;
}

// Back to the names they had, the last change first: each new file to its fresh
// name, which frees the place, then the old file to its place. Then the new files go.
void FileTransaction::Undo() {
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        if (change->placed && !Rename(*change, change->staged.get(), "restore", change->fresh, false))
            change->placed = false;
        if (change->movedAside && !change->placed &&
            !Rename(*change, change->old.get(), "restore", change->name, false))
            change->movedAside = false;
    }
    Abandon();
}

void FileTransaction::Abandon() {
    for (Change& change : changes_)
        if (change.staged && !change.placed) std::ignore = host::Folder::DeleteByHandle(change.staged.get());
    changes_.clear();
}
