#pragma once
// Text inside the program is UTF-8; Windows is spoken to in UTF-16, through its
// W functions, so that a name in any script reaches it exactly, whatever the
// system's code page. This is the one place that converts between the two,
// compares names, walks a path's characters and grows the buffers of the calls
// that say how much they need. Nothing here ever replaces or best-fits a
// character: text that cannot be carried over fails instead.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace text {

// UTF-8 to UTF-16. Bytes that are not UTF-8 give an empty string, which names
// nothing, rather than a name with another character put in.
std::wstring Wide(std::string_view utf8);

// UTF-16 to UTF-8; nullopt for half a surrogate pair standing alone, which
// UTF-8 cannot hold.
std::optional<std::string> Utf8(std::wstring_view wide);

// Names compared as the file system compares them: letter case aside, by the
// system's own upper-case table, one UTF-16 unit against one ("Ł" is never "L").
bool SameName(std::string_view a, std::string_view b);
// True when `text` begins with `prefix`, compared as SameName compares.
bool StartsWithName(std::string_view text, std::string_view prefix);

// What a call that writes into a buffer hands back, as the system's path calls
// do it: `call(buffer, size)` returns 0 on a failure, the answer's length when
// it fitted, or the size it needs (its terminator counted) when it did not. The
// buffer grows until the answer fits.
template <typename Call>
std::optional<std::wstring> Grown(const Call& call);
// The same answer in UTF-8.
template <typename Call>
std::optional<std::string> GrownText(const Call& call);
// What a call writes into a buffer of `size` units, in UTF-8: `call(buffer,
// size)` returns how many units it wrote, or kNoText when it failed.
inline constexpr DWORD kNoText = 0xFFFFFFFF;
template <typename Call>
std::optional<std::string> WrittenText(DWORD size, const Call& call);

// Path characters. In UTF-8 a backslash or colon byte is always that character,
// never part of another, so these read a path byte by byte.

// Where the path's last backslash or colon stands; npos when it has none.
size_t LastSeparator(std::string_view path);
// The text up to and including its last backslash or colon; empty when it has neither.
std::string ParentOf(std::string_view path);
// The folder that holds the path: its ParentOf without that closing backslash,
// unless a colon or another backslash precedes it ("C:\", "\\").
std::string ParentFolder(std::string_view path);
bool EndsWithBackslash(std::string_view path);
// One backslash at the end, added only when the last character is not one
// already; an empty path becomes "\".
std::string WithTrailingBackslash(std::string_view path);
// Without its closing backslash, unless that backslash is a root's ("C:\").
std::string WithoutClosingBackslash(std::string_view path);
// The last name of a path: what follows its last backslash or colon.
std::string_view LastName(std::string_view path);

// The buffers are handled in one place, whatever the call.
using Fill = DWORD (*)(const void* call, wchar_t* buffer, DWORD size);
std::optional<std::wstring> GrownBy(Fill fill, const void* call);
std::optional<std::string> WrittenBy(DWORD size, Fill fill, const void* call);
template <typename Call>
DWORD FillWith(const void* call, wchar_t* buffer, DWORD size) {
    return (*static_cast<const Call*>(call))(buffer, size);
}

template <typename Call>
std::optional<std::wstring> Grown(const Call& call) {
    return GrownBy(&FillWith<Call>, &call);
}
template <typename Call>
std::optional<std::string> GrownText(const Call& call) {
    const std::optional<std::wstring> wide = Grown(call);
    return wide ? Utf8(*wide) : std::nullopt;
}
template <typename Call>
std::optional<std::string> WrittenText(DWORD size, const Call& call) {
    return WrittenBy(size, &FillWith<Call>, &call);
}

}  // namespace text
