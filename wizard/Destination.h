#pragma once
// The destination of an installation, held by handle from the drive's root
// down: every folder of its path that exists is opened once, relative to the
// one above, checked, and held until the run is over. What the run writes goes
// through these handles only.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Folder.h"

struct HeldDestination {
    // The folders that exist, the drive's root first; the destination last when
    // it exists. Each with its path as the text names it, for the user's eyes.
    std::deque<host::Folder> chain;
    std::vector<std::string> chainPaths;
    // The names still to make below the last of the chain, in order.
    std::vector<std::string> missing;
    // The destination exists but is not the administrators' and is empty: it is
    // given to them before anything is written.
    bool takeOwnership = false;
    // Sub-folders of an existing destination that were opened and judged, by
    // their relative path; those empty but not the administrators' in `toTake`.
    std::map<std::string, host::Folder> subFolders;
    std::vector<std::string> toTake;
    // The destination as the text names it, without a closing backslash.
    std::string path;
};

// Holds the destination the text names, or says why it may not hold the product,
// in the words of the box the destination page shows: a link on the way, a
// place that is or holds a folder of the system, a drive that keeps no
// permissions, a folder another user could change, move or delete.
std::optional<HeldDestination> HoldDestination(const std::string& text, std::string& why);

// Why the held folder, by where it really is and by what it is, may not hold
// the product; nullopt when it may. It is neither a system folder nor one that
// holds one, whatever path led to it (a junction, a substituted drive, a share).
// The path it was opened by must have been judged by WhyNotAProductFolder
// already; where the system names the place by no drive or share (Wine does so
// for a drive of its own mount), that path stands for it.
std::optional<std::string> WhyNotAProductPlace(const host::Folder& folder, const std::string& openedAs);
