#pragma once
// The registry operations the setup needs. Every key lives under
// HKEY_LOCAL_MACHINE in the 32-bit view, so 32- and 64-bit builds share one record.
// Names and texts are UTF-8 here and UTF-16 in the registry, whatever the code page.

#include "host/RegKey.h"
#include "host/Result.h"

#include <windows.h>

#include <string>
#include <vector>

namespace host {

inline constexpr REGSAM kKeyAccess = KEY_ALL_ACCESS | KEY_WOW64_32KEY;
// Characters: a value is read through a buffer of this many.
inline constexpr DWORD kValueBufferSize = 260;

// Opens an existing key below HKEY_LOCAL_MACHINE.
Result<RegKey> OpenKey(const std::string& path);

// Opens an existing key below an open one (same view and access).
Result<RegKey> OpenSubKey(HKEY parent, const std::string& name);

// Opens the key, creating it and any missing parents, with the key class "REG_SZ".
Result<RegKey> CreateKey(const std::string& path);

// Writes a REG_SZ value, stored exactly as the registry stored the same text
// written through the ANSI call with its length as the count: the text and one
// terminator, or nothing at all for an empty text.
Done SetTextValue(HKEY key, const std::string& name, const std::string& text);

// One query of a text value (REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ, unexpanded)
// into a fresh buffer of 260 characters: every character the value holds, NULs
// included. ERROR_MORE_DATA for a value larger than the buffer,
// ERROR_INVALID_DATATYPE for one of another type, whose bytes are no text, and
// ERROR_NO_UNICODE_TRANSLATION for one that UTF-8 cannot hold.
Result<std::string> QueryValueText(HKEY key, const std::string& name);

// Every value name of the key.
Result<std::vector<std::string>> ListValueNames(HKEY key);

Done DeleteValue(HKEY key, const std::string& name);

// Deletes parent\name with all its subkeys, deepest first, highest index
// first; it worked when the key itself was deleted.
Done DeleteKeyTree(HKEY parent, const std::string& name);

}  // namespace host
