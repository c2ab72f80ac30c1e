#include "host/Registry.h"

#include "Text.h"

namespace host {

namespace {
wchar_t kKeyClass[] = L"REG_SZ";

Result<RegKey> KeyOrError(LONG status, RegKey& key) {
    if (status != ERROR_SUCCESS) return Result<RegKey>::Failed(static_cast<DWORD>(status));
    return std::move(key);
}

// An empty name means the parent key itself, or its default value: a name that
// does not convert must not become one.
std::optional<std::wstring> Named(const std::string& name) {
    std::wstring wide = text::Wide(name);
    if (wide.empty() && !name.empty()) return std::nullopt;
    return wide;
}

// A name handed back by the registry (a value's or a subkey's, of at most
// `longest` characters); nullopt when it cannot be read, or UTF-8 cannot hold
// it: no name of ours could be that one.
template <typename Enum>
std::optional<std::string> NameAt(DWORD longest, const Enum& enumerate) {
    return text::WrittenText(longest + 1, [&](wchar_t* buffer, DWORD size) {
        DWORD length = size;
        return enumerate(buffer, &length) == ERROR_SUCCESS ? length : text::kNoText;
    });
}
}  // namespace

Result<RegKey> OpenKey(const std::string& path) { return OpenSubKey(HKEY_LOCAL_MACHINE, path); }

Result<RegKey> OpenSubKey(HKEY parent, const std::string& name) {
    const std::optional<std::wstring> wide = Named(name);
    if (!wide) return Result<RegKey>::Failed(ERROR_NO_UNICODE_TRANSLATION);
    RegKey key;
    return KeyOrError(RegOpenKeyExW(parent, wide->c_str(), 0, kKeyAccess, key.put()), key);
}

Result<RegKey> CreateKey(const std::string& path) {
    const std::optional<std::wstring> wide = Named(path);
    if (!wide) return Result<RegKey>::Failed(ERROR_NO_UNICODE_TRANSLATION);
    RegKey key;
    DWORD disposition = 0;
    return KeyOrError(RegCreateKeyExW(HKEY_LOCAL_MACHINE, wide->c_str(), 0, kKeyClass, REG_OPTION_NON_VOLATILE,
                                      kKeyAccess, nullptr, key.put(), &disposition),
                      key);
}

Done SetTextValue(HKEY key, const std::string& name, const std::string& text) {
    const std::optional<std::wstring> valueName = Named(name), wide = Named(text);
    if (!valueName || !wide) return Done::Failed(ERROR_NO_UNICODE_TRANSLATION);
    // The ANSI call added the terminator itself, to every text but an empty one.
    const DWORD bytes = wide->empty() ? 0 : static_cast<DWORD>((wide->size() + 1) * sizeof(wchar_t));
    return FromStatus(
        RegSetValueExW(key, valueName->c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide->c_str()), bytes));
}

Result<std::string> QueryValueText(HKEY key, const std::string& name) {
    wchar_t buffer[kValueBufferSize];
    DWORD type = REG_NONE;
    DWORD size = kValueBufferSize * sizeof(wchar_t);
    const std::optional<std::wstring> valueName = Named(name);
    if (!valueName) return Result<std::string>::Failed(ERROR_NO_UNICODE_TRANSLATION);
    const LONG status =
        RegQueryValueExW(key, valueName->c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (status != ERROR_SUCCESS) return Result<std::string>::Failed(static_cast<DWORD>(status));
    if (size > kValueBufferSize * sizeof(wchar_t)) return Result<std::string>::Failed(ERROR_MORE_DATA);
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ)
        return Result<std::string>::Failed(ERROR_INVALID_DATATYPE);
    // A stray odd byte is half a character: no text.
    std::optional<std::string> utf8 = text::Utf8(std::wstring_view(buffer, size / sizeof(wchar_t)));
    if (!utf8) return Result<std::string>::Failed(ERROR_NO_UNICODE_TRANSLATION);
    return *utf8;
}

Result<std::vector<std::string>> ListValueNames(HKEY key) {
    DWORD count = 0;
    DWORD longest = 0;
    const LONG status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longest,
                                         nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) return Result<std::vector<std::string>>::Failed(static_cast<DWORD>(status));
    std::vector<std::string> names;
    for (DWORD i = 0; i < count; ++i) {
        // A value that went since the count was taken is simply not listed.
        if (std::optional<std::string> name = NameAt(longest, [&](wchar_t* buffer, DWORD* length) {
                return RegEnumValueW(key, i, buffer, length, nullptr, nullptr, nullptr, nullptr);
            }))
            names.push_back(std::move(*name));
    }
    return names;
}

Done DeleteValue(HKEY key, const std::string& name) {
    const std::optional<std::wstring> valueName = Named(name);
    if (!valueName) return Done::Failed(ERROR_NO_UNICODE_TRANSLATION);
    return FromStatus(RegDeleteValueW(key, valueName->c_str()));
}

Done DeleteKeyTree(HKEY parent, const std::string& name) {
    // An empty name opens the parent itself, whose children are not this tree.
    if (name.empty()) return Done::Failed(ERROR_INVALID_PARAMETER);
    {
        Result<RegKey> key = OpenSubKey(parent, name);
        if (!key) return Done::Failed(key.error());
        DWORD subkeys = 0;
        DWORD longest = 0;
        if (RegQueryInfoKeyW(key->get(), nullptr, nullptr, nullptr, &subkeys, &longest, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
            // From the top down, so each deletion leaves the lower indexes in place.
            for (DWORD i = subkeys; i-- > 0;) {
                // A child that stays makes the key's own deletion fail, which is the answer.
                if (std::optional<std::string> child = NameAt(longest, [&](wchar_t* buffer, DWORD* length) {
                        return RegEnumKeyExW(key->get(), i, buffer, length, nullptr, nullptr, nullptr, nullptr);
                    }))
                    std::ignore = DeleteKeyTree(key->get(), *child);
            }
        }
    }
    return FromStatus(RegDeleteKeyExW(parent, text::Wide(name).c_str(), KEY_WOW64_32KEY, 0));
}

}  // namespace host
