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

// A file to be written: its size, and the size of the file of that name there
// now (0 when there is none).
struct PlannedFile {
    uint64_t size = 0;
    uint64_t present = 0;
};
// The bytes the files need on a drive of this cluster size, written in this
// order: each rounded up to whole clusters, made whole beside the file of its
// name, which then gives its clusters back. The most held at any one time.
uint64_t SpaceNeeded(const std::vector<PlannedFile>& files, uint64_t clusterSize);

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
