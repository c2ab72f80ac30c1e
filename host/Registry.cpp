#include "host/Registry.h"

namespace host {

namespace {
char kKeyClass[] = "REG_SZ";

Result<RegKey> KeyOrError(LONG status, RegKey& key) {
    if (status != ERROR_SUCCESS) return Result<RegKey>::Failed(static_cast<DWORD>(status));
    return std::move(key);
}
}  // namespace

Result<RegKey> OpenKey(const std::string& path) { return OpenSubKey(HKEY_LOCAL_MACHINE, path); }

Result<RegKey> OpenSubKey(HKEY parent, const std::string& name) {
    RegKey key;
    return KeyOrError(RegOpenKeyExA(parent, name.c_str(), 0, kKeyAccess, key.put()), key);
}

Result<RegKey> CreateKey(const std::string& path) {
    RegKey key;
    DWORD disposition = 0;
    return KeyOrError(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, kKeyClass, REG_OPTION_NON_VOLATILE,
                                      kKeyAccess, nullptr, key.put(), &disposition),
                      key);
}

Done SetTextValue(HKEY key, const std::string& name, const std::string& text) {
    return FromStatus(RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                                     static_cast<DWORD>(text.size())));
}

Result<ValueBytes> QueryValueBytes(HKEY key, const std::string& name) {
    ValueBytes value;
    value.size = kValueBufferSize;
    const LONG status =
        RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(value.data.data()), &value.size);
    if (status != ERROR_SUCCESS) return Result<ValueBytes>::Failed(static_cast<DWORD>(status));
    if (value.size > kValueBufferSize) return Result<ValueBytes>::Failed(ERROR_MORE_DATA);
    return value;
}

Result<std::vector<std::string>> ListValueNames(HKEY key) {
    DWORD count = 0;
    DWORD longest = 0;
    const LONG status = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longest,
                                         nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) return Result<std::vector<std::string>>::Failed(static_cast<DWORD>(status));
    std::vector<std::string> names;
    std::string name;
    for (DWORD i = 0; i < count; ++i) {
        name.assign(longest + 1, '\0');
        DWORD length = longest + 1;
        // A value that went since the count was taken is simply not listed.
        if (RegEnumValueA(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
            names.emplace_back(name.data(), length);
    }
    return names;
}

Done DeleteValue(HKEY key, const std::string& name) { return FromStatus(RegDeleteValueA(key, name.c_str())); }

Done DeleteKeyTree(HKEY parent, const std::string& name) {
    {
        Result<RegKey> key = OpenSubKey(parent, name);
        if (!key) return Done::Failed(key.error());
        DWORD subkeys = 0;
        DWORD longest = 0;
        if (RegQueryInfoKeyA(key->get(), nullptr, nullptr, nullptr, &subkeys, &longest, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
            // From the top down, so each deletion leaves the lower indexes in place.
            std::string child;
            for (DWORD i = subkeys; i-- > 0;) {
                child.assign(longest + 1, '\0');
                DWORD length = longest + 1;
                // A child that stays makes the key's own deletion fail, which is the answer.
                if (RegEnumKeyExA(key->get(), i, child.data(), &length, nullptr, nullptr, nullptr, nullptr) ==
                    ERROR_SUCCESS)
                    std::ignore = DeleteKeyTree(key->get(), std::string(child.data(), length));
            }
        }
    }
    return FromStatus(RegDeleteKeyExA(parent, name.c_str(), KEY_WOW64_32KEY, 0));
}

}  // namespace host
