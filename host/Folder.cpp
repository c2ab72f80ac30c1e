#include "host/Folder.h"

#include <windows.h>
#include <bcrypt.h>
#include <winternl.h>

#include <cstdio>
#include <cstring>

#include "Text.h"
#include "host/FolderSecurity.h"

namespace host {

namespace {

// Asks the object manager not to follow a reparse point on the way to a name.
// Windows that predates the flag refuses it as an invalid parameter; Wine takes
// it and does nothing, which is why every child is checked once opened.
constexpr ULONG kDontReparse = 0x1000;  // OBJ_DONT_REPARSE
constexpr NTSTATUS kInvalidParameter = static_cast<NTSTATUS>(0xC000000DL);
constexpr ULONG kHoldAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | READ_CONTROL;
// Others may read and write in a held folder, but never rename or delete it.
constexpr ULONG kHoldShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

ACCESS_MASK AccessFor(Folder::Hold hold) { return kHoldAccess | (hold == Folder::Hold::ToRemove ? DELETE : 0); }

Done FromNt(NTSTATUS status) { return status >= 0 ? Done(Nothing{}) : Done::Failed(RtlNtStatusToDosError(status)); }

// One name, no separator, nothing that means another folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

struct Opened {
    NTSTATUS status;
    vk::UniqueHandle handle;
};

Opened OpenRelative(HANDLE parent, const std::string& name, ACCESS_MASK access, ULONG share, ULONG disposition,
                    ULONG options, PSECURITY_DESCRIPTOR security) {
    static bool dontReparse = true;
    std::wstring wide = text::Wide(name);
    UNICODE_STRING unicodeName{static_cast<USHORT>(wide.size() * sizeof(wchar_t)),
                               static_cast<USHORT>(wide.size() * sizeof(wchar_t)), wide.data()};
    for (;;) {
        OBJECT_ATTRIBUTES attributes;
        InitializeObjectAttributes(&attributes, &unicodeName, OBJ_CASE_INSENSITIVE | (dontReparse ? kDontReparse : 0),
                                   parent, security);
        IO_STATUS_BLOCK io{};
        HANDLE handle = nullptr;
        const NTSTATUS status =
            NtCreateFile(&handle, access | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL, share,
                         disposition, options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT, nullptr, 0);
        if (status == kInvalidParameter && dontReparse) {
            dontReparse = false;
            continue;
        }
        return {status, vk::UniqueHandle(status >= 0 ? handle : nullptr)};
    }
}

// A child just opened or made: no link, and directly in its parent under its
// own name. A short (8.3) name is told by its "~" and judged by its parent alone.
DWORD CheckChild(HANDLE child, const std::string& parentPath, const std::string& name, std::string& path) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(child, FileAttributeTagInfo, &tag, sizeof tag)) return GetLastError();
    if (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return kIsLink;
    const Result<std::string> final = FinalPath(child);
    if (!final) return final.error();
    const bool sameName = name.find('~') != std::string::npos || text::SameName(text::LastName(*final), name);
    if (!text::SameName(text::ParentFolder(*final), parentPath) || !sameName) return kIsLink;
    path = *final;
    return ERROR_SUCCESS;
}

}  // namespace

namespace {

// The item's number on its volume: far quicker to ask than the volume itself
// (Wine asks its mount manager for that), and enough where one path is followed.
std::optional<LONGLONG> IndexOf(HANDLE item) {
    IO_STATUS_BLOCK io{};
    LARGE_INTEGER index{};
    constexpr auto kInternal = static_cast<FILE_INFORMATION_CLASS>(6);  // FileInternalInformation
    if (NtQueryInformationFile(item, &io, &index, sizeof index, kInternal) < 0) return std::nullopt;
    return index.QuadPart;
}

}  // namespace

bool StillWhereItWas(HANDLE item) {
    const Result<std::string> path = FinalPath(item);
    const std::optional<LONGLONG> index = IndexOf(item);
    if (!path || !index) return false;
    const vk::UniqueHandle again(CreateFileW(
        text::Wide(*path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return again && IndexOf(again.get()) == index;
}

Result<std::string> FinalPath(HANDLE item) {
    const std::optional<std::string> path = text::GrownText([&](wchar_t* buffer, DWORD size) {
        return GetFinalPathNameByHandleW(item, buffer, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    if (!path) return Result<std::string>::Failed(GetLastError());
    if (path->rfind("\\\\?\\UNC\\", 0) == 0) return "\\" + path->substr(7);
    if (path->rfind("\\\\?\\", 0) == 0) return path->substr(4);
    return *path;
}

Result<FileId> IdOf(HANDLE item) {
    FileId id;
    FILE_ID_INFO info{};
    if (GetFileInformationByHandleEx(item, FileIdInfo, &info, sizeof info)) {
        id.volume = info.VolumeSerialNumber;
        std::memcpy(id.id, &info.FileId, sizeof id.id);
        return id;
    }
    BY_HANDLE_FILE_INFORMATION basic{};
    if (!GetFileInformationByHandle(item, &basic)) return Result<FileId>::Failed(GetLastError());
    id.volume = basic.dwVolumeSerialNumber;
    std::memcpy(id.id, &basic.nFileIndexLow, sizeof basic.nFileIndexLow);
    std::memcpy(id.id + 4, &basic.nFileIndexHigh, sizeof basic.nFileIndexHigh);
    return id;
}

Result<bool> KeepsPermissions(HANDLE item) {
    DWORD flags = 0;
    if (!GetVolumeInformationByHandleW(item, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        return Result<bool>::Failed(GetLastError());
    return (flags & FILE_PERSISTENT_ACLS) != 0;
}

Result<Folder> Folder::Open(const std::string& path, Hold hold) {
    const std::wstring wide = text::Wide(path);
    if (wide.empty()) return Result<Folder>::Failed(ERROR_INVALID_NAME);
    vk::UniqueHandle handle(CreateFileW(wide.c_str(), AccessFor(hold), kHoldShare, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle) return Result<Folder>::Failed(GetLastError());
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag))
        return Result<Folder>::Failed(GetLastError());
    if (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return Result<Folder>::Failed(kIsLink);
    if (!(tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return Result<Folder>::Failed(ERROR_DIRECTORY);
    Result<std::string> final = FinalPath(handle.get());
    if (!final) return Result<Folder>::Failed(final.error());
    // Wine opens what a link leads to whatever is asked, and says so only when
    // the link is looked up by its path, or by the name the folder really has.
    // A root is no link, though Wine marks a drive that is a Linux mount as one.
    const std::string asked = text::WithoutClosingBackslash(path);
    const std::string_view askedName = text::LastName(asked);
    if (!askedName.empty()) {
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        const bool renamed =
            askedName.find('~') == std::string_view::npos && !text::SameName(text::LastName(*final), askedName);
        if ((attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) || renamed)
            return Result<Folder>::Failed(kIsLink);
    }
    return Folder(std::move(handle), std::move(*final));
}

Result<Folder> Folder::OpenFolder(const std::string& name, Hold hold) const {
    if (!IsPlainName(name)) return Result<Folder>::Failed(ERROR_INVALID_NAME);
    Opened child =
        OpenRelative(handle_.get(), name, AccessFor(hold), kHoldShare, FILE_OPEN, FILE_DIRECTORY_FILE, nullptr);
    if (!child.handle) return Result<Folder>::Failed(RtlNtStatusToDosError(child.status));
    std::string path;
    if (const DWORD error = CheckChild(child.handle.get(), path_, name, path)) return Result<Folder>::Failed(error);
    return Folder(std::move(child.handle), std::move(path));
}

Result<Folder> Folder::MakeFolder(const std::string& name, const std::string& sddl) const {
    if (!IsPlainName(name)) return Result<Folder>::Failed(ERROR_INVALID_NAME);
    const Result<SecurityDescriptor> security = DescriptorOf(sddl);
    if (!security) return Result<Folder>::Failed(security.error());
    Opened child = OpenRelative(handle_.get(), name, kHoldAccess | DELETE, kHoldShare, FILE_CREATE, FILE_DIRECTORY_FILE,
                                security->get());
    if (!child.handle) return Result<Folder>::Failed(RtlNtStatusToDosError(child.status));
    std::string path;
    if (const DWORD error = CheckChild(child.handle.get(), path_, name, path)) {
        // Made just now, yet not where it was asked for (this folder has moved):
        // it is this call's alone to take back.
        std::ignore = DeleteByHandle(child.handle.get());
        return Result<Folder>::Failed(error);
    }
    return Folder(std::move(child.handle), std::move(path));
}

Result<vk::UniqueHandle> Folder::MakeFile(const std::string& name, const std::string& sddl) const {
    using Made = Result<vk::UniqueHandle>;
    if (!IsPlainName(name)) return Made::Failed(ERROR_INVALID_NAME);
    const Result<SecurityDescriptor> security = DescriptorOf(sddl);
    if (!security) return Made::Failed(security.error());
    // Nobody else opens it while it is written and read back.
    Opened file = OpenRelative(handle_.get(), name, GENERIC_READ | GENERIC_WRITE | DELETE, 0, FILE_CREATE,
                               FILE_NON_DIRECTORY_FILE, security->get());
    // Made new by one name relative to the held folder, it can be nothing but a
    // new file in it; that it is still there when it is named is Rename's check.
    if (!file.handle) return Made::Failed(RtlNtStatusToDosError(file.status));
    return std::move(file.handle);
}

Result<vk::UniqueHandle> Folder::OpenFile(const std::string& name) const {
    using Opened = Result<vk::UniqueHandle>;
    if (!IsPlainName(name)) return Opened::Failed(ERROR_INVALID_NAME);
    auto file =
        OpenRelative(handle_.get(), name, GENERIC_READ, FILE_SHARE_READ, FILE_OPEN, FILE_NON_DIRECTORY_FILE, nullptr);
    if (!file.handle) return Opened::Failed(RtlNtStatusToDosError(file.status));
    std::string path;
    if (const DWORD error = CheckChild(file.handle.get(), path_, name, path)) return Opened::Failed(error);
    return std::move(file.handle);
}

Result<vk::UniqueHandle> Folder::HoldFile(const std::string& name) const {
    using Held = Result<vk::UniqueHandle>;
    if (!IsPlainName(name)) return Held::Failed(ERROR_INVALID_NAME);
    Opened file = OpenRelative(handle_.get(), name, DELETE | FILE_READ_ATTRIBUTES, kHoldShare, FILE_OPEN,
                               FILE_NON_DIRECTORY_FILE, nullptr);
    if (!file.handle) return Held::Failed(RtlNtStatusToDosError(file.status));
    std::string path;
    if (const DWORD error = CheckChild(file.handle.get(), path_, name, path)) return Held::Failed(error);
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(file.handle.get(), FileBasicInfo, &basic, sizeof basic))
        return Held::Failed(GetLastError());
    if (basic.FileAttributes & FILE_ATTRIBUTE_READONLY) return Held::Failed(ERROR_ACCESS_DENIED);
    return std::move(file.handle);
}

Result<vk::UniqueHandle> Folder::Reopen(ACCESS_MASK access) const {
    // An empty name relative to a handle names that handle's own folder.
    Opened same = OpenRelative(handle_.get(), "", access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               FILE_OPEN, FILE_DIRECTORY_FILE, nullptr);
    if (!same.handle) return Result<vk::UniqueHandle>::Failed(RtlNtStatusToDosError(same.status));
    return std::move(same.handle);
}

std::string Folder::FreshName(const std::string& name) {
    unsigned long long random = 0;
    // Without the system's generator the time and the process stand in: a name
    // taken by someone else fails the exclusive make, it is never written through.
    if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&random), sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0)
        random = GetTickCount64() * 0x9E3779B97F4A7C15ull ^ GetCurrentProcessId();
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "~%016llx.new", random);
    return name + suffix;
}

Result<bool> Folder::Rename(HANDLE item, const std::string& name, bool replace) const {
    if (!IsPlainName(name)) return Result<bool>::Failed(ERROR_INVALID_NAME);
    // Wine renames by the path the item had when it was opened: that path must
    // still lead to it, or the rename would move whatever now stands there.
    if (!StillWhereItWas(item)) return Result<bool>::Failed(kIsLink);
    // What has the name now. Windows refuses to replace a read-only file; Wine
    // run as root does not, so the mark is honoured here too and a test machine
    // behaves as a user's would. (Closed again before the rename: no file that
    // is open may be replaced.) A name that must be free the rename itself refuses.
    bool taken = false;
    if (replace) {
        if (const Opened old =
                OpenRelative(handle_.get(), name, FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN, 0, nullptr);
            old.handle) {
            FILE_BASIC_INFO basic{};
            if (GetFileInformationByHandleEx(old.handle.get(), FileBasicInfo, &basic, sizeof basic) &&
                (basic.FileAttributes & FILE_ATTRIBUTE_READONLY))
                return Result<bool>::Failed(ERROR_ACCESS_DENIED);
            taken = true;
        }
    }
    const std::wstring wide = text::Wide(name);
    std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFORMATION) + wide.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    // Even when nothing had the name a moment ago, something may have it now: replaced only if asked.
    info->ReplaceIfExists = replace ? TRUE : FALSE;
    info->RootDirectory = handle_.get();
    info->FileNameLength = static_cast<ULONG>(wide.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, wide.data(), info->FileNameLength);
    IO_STATUS_BLOCK io{};
    const Done renamed =
        FromNt(NtSetInformationFile(item, &io, info, static_cast<ULONG>(buffer.size()), FileRenameInformation));
    if (!renamed) return Result<bool>::Failed(renamed.error());
    return taken;
}

Done Folder::DeleteFile(const std::string& name) const {
    if (!IsPlainName(name)) return Done::Failed(ERROR_INVALID_NAME);
    Opened file = OpenRelative(handle_.get(), name, DELETE | FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                               FILE_NON_DIRECTORY_FILE, nullptr);
    if (!file.handle) return FromNt(file.status);
    std::string path;
    if (const DWORD error = CheckChild(file.handle.get(), path_, name, path)) return Done::Failed(error);
    return DeleteByHandle(file.handle.get());
}

Done Folder::DeleteByHandle(HANDLE item) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    return FromBool(SetFileInformationByHandle(item, FileDispositionInfo, &disposition, sizeof disposition));
}

Done Folder::DeleteIfEmpty() {
    const Done deleted = DeleteByHandle(handle_.get());
    handle_.reset();  // the folder goes when its last handle does
    return deleted;
}

Result<std::vector<Entry>> Folder::Entries() const {
    using Listed = Result<std::vector<Entry>>;
    std::vector<Entry> entries;
    alignas(8) static BYTE buffer[64 * 1024];
    bool first = true;
    for (;;) {
        const auto kind = first ? FileFullDirectoryRestartInfo : FileFullDirectoryInfo;
        first = false;
        if (!GetFileInformationByHandleEx(handle_.get(), kind, buffer, sizeof buffer)) {
            if (GetLastError() == ERROR_NO_MORE_FILES) break;
            return Listed::Failed(GetLastError());
        }
        for (size_t at = 0;;) {
            const auto* info = reinterpret_cast<const FILE_FULL_DIR_INFO*>(buffer + at);
            const std::wstring_view name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..")
                // A name UTF-8 cannot hold is none of ours; it is listed all the same.
                entries.push_back({text::Utf8(name).value_or("?"), info->FileAttributes});
            if (!info->NextEntryOffset) break;
            at += info->NextEntryOffset;
        }
    }
    return entries;
}

Result<FileId> Folder::Id() const { return IdOf(handle_.get()); }

}  // namespace host
