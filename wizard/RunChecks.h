#pragma once
// What a run checks before it changes anything, so that one that cannot finish
// leaves the machine as it was: files in use, and room on the drive.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The product files present in the folder that another program holds: they
// cannot be opened for writing and deletion with no sharing (a read-only file,
// which the removal leaves anyway, only for reading). Full paths, in row order.
std::vector<std::string> FilesInUse(const std::string& folder);

// The bytes files of these sizes need on a drive of this cluster size, each
// rounded up to whole clusters: they are all written beside the files they
// replace, which give their room back only once every one is in place.
uint64_t SpaceNeeded(const std::vector<uint64_t>& sizes, uint64_t clusterSize);

struct DriveSpace {
    uint64_t needed = 0;
    uint64_t free = 0;
};
// What writing the rows of these component digits into the folder needs, and
// what its drive has free (read at the nearest folder that exists); nullopt
// when the drive cannot be asked.
std::optional<DriveSpace> SpaceFor(const std::string& folder, const std::string& components);

// The plain boxes' texts for files in use and for a drive too small.
std::string InUseMessage(const std::vector<std::string>& files);
std::string NoRoomMessage(const DriveSpace& space);
