#pragma once
// A folder held open while a run works in it. It is opened once, without
// sharing deletion, so nobody can rename, move or delete it while it is held,
// and its children are made, opened, renamed and deleted relative to it: no
// name is looked up again between a check and a use, and no link is followed.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Owner.h"
#include "host/Result.h"

namespace host {

// The error for a name that is a link (a reparse point) or leads out of its folder.
inline constexpr DWORD kIsLink = 4395;  // ERROR_REPARSE_POINT_ENCOUNTERED

// What a file or folder is, whatever its name: its volume and its number there.
struct FileId {
    uint64_t volume = 0;
    uint8_t id[16] = {};
    bool operator==(const FileId&) const = default;
};

struct Entry {
    std::string name;
    DWORD attributes = 0;
};

class Folder {
public:
    Folder() = default;

    // Whether the holder may delete the folder itself later (it then asks for
    // that right); either way nobody else can while it is held.
    enum class Hold { Keep, ToRemove };

    // The folder that a full path names now, the last name not followed if it
    // is a link: kIsLink then. Folders above it are followed as the system
    // resolves them; Path() says where the folder really is.
    static Result<Folder> Open(const std::string& path, Hold hold = Hold::Keep);

    // The child folder `name` (one name). ERROR_FILE_NOT_FOUND when there is
    // none, kIsLink when it is a link or lies elsewhere than directly in here.
    Result<Folder> OpenFolder(const std::string& name, Hold hold = Hold::Keep) const;
    // Makes the child folder with this security (SDDL); ERROR_ALREADY_EXISTS
    // when the name is taken, by anything.
    Result<Folder> MakeFolder(const std::string& name, const std::string& sddl) const;
    // Makes the file `name` for reading and writing, with this security;
    // ERROR_ALREADY_EXISTS when the name is taken, by anything.
    Result<vk::UniqueHandle> MakeFile(const std::string& name, const std::string& sddl) const;
    // Opens the child file `name` for reading, not through a link.
    Result<vk::UniqueHandle> OpenFile(const std::string& name) const;
    // Opens the child file `name` to move or delete it, and holds it: nobody else
    // can rename or delete it meanwhile. ERROR_FILE_NOT_FOUND when there is none,
    // kIsLink for a link, ERROR_ACCESS_DENIED for a read-only file (which Windows
    // would not let go of), a sharing violation for a file another program holds.
    Result<vk::UniqueHandle> HoldFile(const std::string& name) const;
    // A second handle to this folder, with these rights.
    Result<vk::UniqueHandle> Reopen(ACCESS_MASK access) const;
    // A name for a new file beside `name` that nobody can guess: `name`~<random>.new.
    static std::string FreshName(const std::string& name);

    // Gives an open file or folder of this folder (made, or opened, with DELETE
    // access) the name `name` here: a name nothing has is taken; a file of that
    // name is replaced only when asked to, and never a read-only one. True when
    // a file was replaced; ERROR_ALREADY_EXISTS when the name is taken and may not be.
    Result<bool> Rename(HANDLE item, const std::string& name, bool replace) const;
    // Deletes the child file `name`: a plain file directly in here, never a
    // link nor what a link leads to. ERROR_FILE_NOT_FOUND when there is none.
    Done DeleteFile(const std::string& name) const;
    // Deletes this folder, held to remove it or made here, if it is empty, and
    // lets go of it either way.
    Done DeleteIfEmpty();
    // Deletes an open file or folder by its handle (opened with DELETE access).
    static Done DeleteByHandle(HANDLE item);

    Result<std::vector<Entry>> Entries() const;
    // Where the folder really is, as a full path without the "\\?\" prefix.
    const std::string& Path() const { return path_; }
    Result<FileId> Id() const;
    HANDLE get() const { return handle_.get(); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Folder(vk::UniqueHandle handle, std::string path) : handle_(std::move(handle)), path_(std::move(path)) {}
    vk::UniqueHandle handle_;
    std::string path_;
};

// What an open handle is: its volume and number there.
Result<FileId> IdOf(HANDLE item);
// Where an open file or folder really is, as a full path.
Result<std::string> FinalPath(HANDLE item);
// True when the full path of an open file or folder still leads to it. Windows
// follows an item that moves; Wine keeps the path it had when it was opened,
// and renames and deletes by that path.
bool StillWhereItWas(HANDLE item);
// True when the volume of the open file or folder keeps permissions.
Result<bool> KeepsPermissions(HANDLE item);

}  // namespace host
