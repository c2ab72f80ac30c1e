#pragma once
// The registry operations the setup needs. Every key lives under
// HKEY_LOCAL_MACHINE in the 32-bit view, so 32- and 64-bit builds share one record.

#include "host/RegKey.h"
#include "host/Result.h"

#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace host {

inline constexpr REGSAM kKeyAccess = KEY_ALL_ACCESS | KEY_WOW64_32KEY;
inline constexpr DWORD kValueBufferSize = 260;

// Opens an existing key below HKEY_LOCAL_MACHINE.
Result<RegKey> OpenKey(const std::string& path);

// Opens an existing key below an open one (same view and access).
Result<RegKey> OpenSubKey(HKEY parent, const std::string& name);

// Opens the key, creating it and any missing parents, with the key class "REG_SZ".
Result<RegKey> CreateKey(const std::string& path);

// Writes a REG_SZ value; the byte count is the text's length, no terminator counted.
Done SetTextValue(HKEY key, const std::string& name, const std::string& text);

// One query of a value into a fresh 260-byte buffer, of which the first `size`
// bytes are the value's. A value larger than the buffer fails with ERROR_MORE_DATA.
struct ValueBytes {
    DWORD size = 0;
    std::array<char, kValueBufferSize> data{};
};
Result<ValueBytes> QueryValueBytes(HKEY key, const std::string& name);

// Every value name of the key.
Result<std::vector<std::string>> ListValueNames(HKEY key);

Done DeleteValue(HKEY key, const std::string& name);

// Deletes parent\name with all its subkeys, deepest first, highest index
// first; it worked when the key itself was deleted.
Done DeleteKeyTree(HKEY parent, const std::string& name);

}  // namespace host
