#include "RunChecks.h"

#include <algorithm>
#include <cstdio>

#include "Folders.h"
#include "Messages.h"
#include "Owner.h"
#include "Payload.h"

namespace {

// Megabytes with one decimal, rounded up for what is needed and down for what is free.
std::string Megabytes(uint64_t bytes, bool up) {
    const uint64_t tenths = (bytes * 10 + (up ? (1 << 20) - 1 : 0)) >> 20;
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%llu MB", static_cast<unsigned long long>(tenths / 10),
                  static_cast<unsigned long long>(tenths % 10));
    return text;
}

}  // namespace

std::vector<std::string> FilesInUse(const std::string& folder) {
    const std::string base = text::WithTrailingBackslash(folder);
    std::vector<std::string> held;
    for (const PayloadEntry& row : PayloadFiles) {
        const std::string path = base + row.TargetPath;
        const DWORD attributes = PathAttributes(path);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        const DWORD access = (attributes & FILE_ATTRIBUTE_READONLY) ? GENERIC_READ : GENERIC_WRITE | DELETE;
        const vk::UniqueHandle file(CreateFileW(text::Wide(path).c_str(), access, 0, nullptr, OPEN_EXISTING,
                                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        // Only another program's hold counts: a refusal of access would stop no deletion.
        const DWORD error = file ? ERROR_SUCCESS : GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) held.push_back(path);
    }
    return held;
}

uint64_t SpaceNeeded(const std::vector<uint64_t>& sizes, uint64_t clusterSize) {
    if (clusterSize == 0) clusterSize = 1;
    uint64_t needed = 0;
    for (const uint64_t size : sizes) needed += (size + clusterSize - 1) / clusterSize * clusterSize;
    return needed;
}

std::optional<DriveSpace> SpaceFor(const std::string& folder, const std::string& components) {
    std::string existing = NearestExistingFolder(folder);
    if (existing.empty()) return std::nullopt;
    // A share's folder must end in a backslash; the volume's root is never longer than the folder.
    const std::wstring wide = text::Wide(text::WithTrailingBackslash(existing));
    const std::optional<std::string> root =
        text::WrittenText(static_cast<DWORD>(wide.size()) + 2, [&](wchar_t* buffer, DWORD size) {
            return GetVolumePathNameW(wide.c_str(), buffer, size) ? static_cast<DWORD>(wcslen(buffer)) : text::kNoText;
        });
    ULARGE_INTEGER available;
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (wide.empty() || !root || !GetDiskFreeSpaceExW(wide.c_str(), &available, nullptr, nullptr) ||
        !GetDiskFreeSpaceW(text::Wide(*root).c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return std::nullopt;
    std::vector<uint64_t> sizes;
    for (const PayloadEntry& row : PayloadFiles)
        if (components.find(row.Component) != std::string::npos) sizes.push_back((*row.File)->Size());
    return DriveSpace{SpaceNeeded(sizes, uint64_t(sectorsPerCluster) * bytesPerSector), available.QuadPart};
}

std::string InUseMessage(const std::vector<std::string>& files) {
    std::string text = msg::FilesInUse;
    for (const std::string& file : files) text += "\r\n" + file;
    return text + "\r\n\r\n" + msg::CloseAndTryAgain;
}

std::string NoRoomMessage(const DriveSpace& space) {
    return std::string(msg::NoRoom) + Megabytes(space.needed, true) + msg::NoRoomNeeded + Megabytes(space.free, false) +
           msg::NoRoomFree;
}
