#pragma once
// The files of a run as one change: each written beside its place under a
// fresh name and read back; then, all at once, each old file moved aside and
// each new one given its name; then the old ones deleted. A failure before the
// commit deletes only the new files; one during it puts every old file back.
// Every file is held by handle from the moment it is staged or found, so what
// is put back or deleted is exactly what was there, whatever names it had.

#include <functional>
#include <string>
#include <vector>

#include "Dsetupfile.h"
#include "host/Folder.h"

class FileTransaction {
public:
    // Why a file could not be changed: its path as the user reads it, and the system's error.
    struct Failure {
        std::string path;
        DWORD error = 0;
    };

    FileTransaction() = default;
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;
    // Whatever was not committed is taken back.
    ~FileTransaction();

    // Writes the record beside `name` in the held folder and reads it back; finds
    // and holds what has the name now. `path` is how the user reads the place.
    bool Stage(const host::Folder& folder, const std::string& name, const std::string& path, const DSetupFile& record,
               const std::string& sddl);
    // Holds the file `name` so that the commit removes it; no file there, nothing to do.
    bool StageRemoval(const host::Folder& folder, const std::string& name, const std::string& path);
    // Moves each old file aside and gives each new one its name; on a failure
    // puts everything back and says which file. Then the old files are deleted.
    bool Commit();
    // Deletes the staged files; nothing else is touched.
    void Abandon();

    const Failure& Failed() const { return failure_; }

    // For the tests: asked before each change of a name, with the step ("aside",
    // "place", "restore") and the file's path; a non-zero answer fails that change.
    std::function<DWORD(const char* step, const std::string& path)> fault;

private:
    struct Change {
        Change(const host::Folder& f, std::string n, std::string p)
            : folder(&f), name(std::move(n)), path(std::move(p)) {}
        const host::Folder* folder = nullptr;
        std::string name, path;
        vk::UniqueHandle staged;  // the new file, under its fresh name; none for a removal
        std::string fresh;
        vk::UniqueHandle old;     // what had the name, held from the staging on
        bool replaceOld = false;  // a link has the name: replaced by the new file, never moved nor followed
        std::string aside;        // the old file's name while it is moved aside
        bool movedAside = false, placed = false;
    };
    bool Fail(const Change& change, DWORD error);
    bool FindOld(Change& change);
    void Undo();
    DWORD Rename(const Change& change, HANDLE item, const char* step, const std::string& name, bool replace);

    std::vector<Change> changes_;
    Failure failure_;
    bool committed_ = false;
};
