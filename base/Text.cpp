#include "Text.h"

#include <climits>

namespace text {

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    const int length = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<size_t>(n), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), n) != n) return {};
    return wide;
}

std::optional<std::string> Utf8(std::wstring_view wide) {
    if (wide.empty()) return std::string();
    if (wide.size() > INT_MAX) return std::nullopt;
    const int length = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::nullopt;
    std::string utf8(static_cast<size_t>(n), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, utf8.data(), n, nullptr, nullptr) != n)
        return std::nullopt;
    return utf8;
}

std::optional<std::wstring> GrownBy(Fill fill, const void* call) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (int tries = 0; tries < 8; ++tries) {
        const DWORD n = fill(call, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::nullopt;
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.assign(n > buffer.size() ? n : buffer.size() + 1, L'\0');
    }
    return std::nullopt;  // the answer kept growing: it is not one to trust
}

std::optional<std::string> WrittenBy(DWORD size, Fill fill, const void* call) {
    std::wstring buffer(size, L'\0');
    const DWORD n = fill(call, buffer.data(), size);
    if (n == kNoText || n > size) return std::nullopt;
    return Utf8(std::wstring_view(buffer.data(), n));
}

namespace {

bool SameUnits(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && a.size() <= INT_MAX &&
           CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
               CSTR_EQUAL;
}

// Text that does not convert matches nothing but text that is byte for byte the same.
bool Comparable(std::string_view text, const std::wstring& wide) { return text.empty() || !wide.empty(); }

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const std::wstring wa = Wide(a), wb = Wide(b);
    return Comparable(a, wa) && Comparable(b, wb) && SameUnits(wa, wb);
}

bool StartsWithName(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) == prefix) return true;
    const std::wstring wt = Wide(text), wp = Wide(prefix);
    if (!Comparable(text, wt) || !Comparable(prefix, wp) || wp.size() > wt.size()) return false;
    return SameUnits(std::wstring_view(wt).substr(0, wp.size()), wp);
}

size_t LastSeparator(std::string_view path) { return path.find_last_of("\\:"); }

std::string ParentOf(std::string_view path) {
    const size_t last = LastSeparator(path);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string ParentFolder(std::string_view path) {
    const size_t last = LastSeparator(path);
    if (last == std::string_view::npos) return std::string();
    // The backslash stays when the character before it is a separator too.
    const bool keep = path[last] == ':' || last == 0 || path[last - 1] == '\\' || path[last - 1] == ':';
    return std::string(path.substr(0, keep ? last + 1 : last));
}

bool EndsWithBackslash(std::string_view path) { return !path.empty() && path.back() == '\\'; }

std::string WithTrailingBackslash(std::string_view path) {
    std::string out(path);
    if (!EndsWithBackslash(path)) out += '\\';
    return out;
}

std::string WithoutClosingBackslash(std::string_view path) {
    if (path.size() > 3 && EndsWithBackslash(path)) path.remove_suffix(1);
    return std::string(path);
}

std::string_view LastName(std::string_view path) {
    const size_t last = LastSeparator(path);
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

}  // namespace text
