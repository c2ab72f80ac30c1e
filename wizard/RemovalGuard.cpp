#include "RemovalGuard.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "Folders.h"
#include "Messages.h"
#include "host/Shell.h"

namespace {

// What a path call answers for the path, in UTF-8; the path itself when it has no answer.
template <typename Call>
std::string Answer(const std::string& path, Call call) {
    const std::wstring wide = text::Wide(path);
    if (wide.empty()) return path;
    return text::GrownText([&](wchar_t* b, DWORD n) { return call(wide, b, n); }).value_or(path);
}

// The full form of a path (no file-system access).
std::string FullPath(const std::string& path) {
    return Answer(
        path, [](const std::wstring& p, wchar_t* b, DWORD n) { return GetFullPathNameW(p.c_str(), n, b, nullptr); });
}

// Full and long form without a trailing backslash, for comparisons (which set
// letter case aside).
std::string Canonical(const std::string& path) {
    std::string s = Answer(
        FullPath(path), [](const std::wstring& p, wchar_t* b, DWORD n) { return GetLongPathNameW(p.c_str(), b, n); });
    while (s.size() > 3 && text::EndsWithBackslash(s)) s.pop_back();
    return s;
}

bool IsDrive(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Where a UNC path's share name ends, or npos when it is not "\\server\share...".
size_t UncShareEnd(const std::string& p) {
    if (p.size() < 5 || p[0] != '\\' || p[1] != '\\' || p[2] == '\\' || p[2] == '?' || p[2] == '.')
        return std::string::npos;
    size_t server = p.find('\\', 2);
    if (server == std::string::npos || server == 2 || server + 1 >= p.size() || p[server + 1] == '\\')
        return std::string::npos;
    size_t share = p.find('\\', server + 1);
    return share == std::string::npos ? p.size() : share;
}

// Where the root ("C:" or "\\server\share") ends, at the backslash that follows
// it; npos when none follows or for any other form.
size_t RootEnd(const std::string& p) {
    const size_t end = p.size() >= 2 && IsDrive(p[0]) && p[1] == ':' ? 2 : UncShareEnd(p);
    return end < p.size() && p[end] == '\\' ? end : std::string::npos;
}

// Where each name below the root ends. Empty names count only when asked for.
std::vector<size_t> NameEnds(const std::string& p, size_t root, bool withEmpty = false) {
    std::vector<size_t> ends;
    size_t start = root + 1;
    for (size_t i = start; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '\\') {
            if (i > start || withEmpty) ends.push_back(i);
            start = i + 1;
        }
    }
    return ends;
}

// A name that could make the path mean another place than it seems to say: an
// empty one (a doubled backslash), ".", ".." or any other of dots alone. One
// closing backslash is allowed.
bool HasLooseName(std::string p, size_t root) {
    if (p.size() > root + 1 && text::EndsWithBackslash(p)) p.pop_back();
    size_t start = root + 1;
    for (const size_t end : NameEnds(p, root, true)) {
        if (p.find_first_not_of('.', start) >= end) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool IsAbsolutePath(const std::string& p) {
    if (p.size() >= 3 && IsDrive(p[0]) && p[1] == ':' && p[2] == '\\') return true;
    return UncShareEnd(p) != std::string::npos;
}

std::string RootOf(const std::string& path) {
    const size_t end = RootEnd(path);
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

bool IsRootPath(const std::string& p) {
    std::string s = p;
    while (text::EndsWithBackslash(s)) s.pop_back();
    if (s.size() == 2 && IsDrive(s[0]) && s[1] == ':') return true;
    size_t end = UncShareEnd(s);
    return end != std::string::npos && end == s.size();
}

std::optional<std::string> WhyNotAProductFolder(const std::string& folder,
                                                const std::vector<std::string>& systemFolders) {
    if (IsRootPath(folder)) return std::string(msg::WhyRoot);
    if (!IsAbsolutePath(folder)) return std::string(msg::WhyNotAbsolute);
    // A slash, or a colon past the drive (a stream's name), names another place than it seems.
    if (HasLooseName(folder, RootEnd(folder)) || folder.find('/') != std::string::npos ||
        folder.find(':', 2) != std::string::npos)
        return std::string(msg::WhyNotAbsolute);
    // Whatever a link leads to is not ours to fill or to empty.
    if (IsLink(folder)) return std::string(msg::WhyLink);
    const std::string mine = Canonical(folder);
    if (IsRootPath(mine)) return std::string(msg::WhyRoot);
    const size_t mineRoot = RootEnd(mine);
    const size_t depth = mineRoot == std::string::npos ? 0 : NameEnds(mine, mineRoot).size();
    // The long form is found name by name, so the first `depth` names of a system
    // folder alone decide whether this folder is it or holds it: only those are
    // looked up, once for all the folders that share them.
    std::vector<std::string> looked;
    for (const auto& sys : systemFolders) {
        if (sys.empty()) continue;
        std::string theirs = FullPath(sys);
        const size_t root = RootEnd(theirs);
        if (depth > 0 && root != std::string::npos) {
            const std::vector<size_t> ends = NameEnds(theirs, root);
            if (ends.size() < depth) continue;  // above this folder, never in it
            theirs.resize(ends[depth - 1]);
            // A folder that is missing is compared by the names it was given.
            if (text::SameName(theirs, mine)) return std::string(msg::WhySystemFolder);
            if (std::find(looked.begin(), looked.end(), theirs) != looked.end()) continue;
            looked.push_back(theirs);
        }
        theirs = Canonical(theirs);
        if (text::SameName(theirs, mine) || text::StartsWithName(theirs, text::WithTrailingBackslash(mine)))
            return std::string(msg::WhySystemFolder);
    }
    return std::nullopt;
}

const std::vector<std::string>& ShellSystemFolders() {
    // Between them these hold every folder of the system and of the user that a
    // removal could reach. Read from the shell's record, not through item lists:
    // a folder that is missing now is guarded all the same. Read once: they do
    // not move while the setup runs, and each check would read them again.
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> out;
        for (int csidl : {CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86, CSIDL_PROFILE,
                          CSIDL_DESKTOPDIRECTORY, CSIDL_PERSONAL, CSIDL_PROGRAMS, CSIDL_COMMON_APPDATA})
            if (auto p = host::RecordedFolderPath(csidl)) out.push_back(*p);
        return out;
    }();
    return folders;
}
