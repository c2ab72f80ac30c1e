#include "Record.h"

#include <windows.h>

#include "Handle.h"
#include "Text.h"

namespace e2e {

namespace {

RegKey Open(const char* path, REGSAM access) {
    RegKey key;
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, access | KEY_WOW64_32KEY, key.put());
    return key;
}

}  // namespace

std::optional<Record> ReadRecord() {
    const RegKey key = Open(kRecordKey, KEY_READ);
    if (!key) return std::nullopt;
    Record record;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256], data[1024];
        DWORD nameSize = 256, dataSize = sizeof data;
        if (RegEnumValueW(key.get(), i, name, &nameSize, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &dataSize) !=
            ERROR_SUCCESS)
            break;
        std::wstring text(data, dataSize / sizeof(wchar_t));
        if (!text.empty() && text.back() == L'\0') text.pop_back();
        record[text::Utf8(std::wstring(name, nameSize)).value_or("?")] = text::Utf8(text).value_or("(not UTF-16)");
    }
    return record;
}

bool MakerKeyExists() { return static_cast<bool>(Open(kMakerKey, KEY_READ)); }

bool PlantValue(const std::string& name, const std::string& text) {
    RegKey key;
    const std::wstring wide = text::Wide(text);
    return RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRecordKey, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr,
                           key.put(), nullptr) == ERROR_SUCCESS &&
           RegSetValueExW(key.get(), text::Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.data()),
                          static_cast<DWORD>(wide.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool PlantRecord(const Record& values) {
    for (const auto& [name, text] : values)
        if (!PlantValue(name, text)) return false;
    return true;
}

bool ForgetRecord() {
    const RegKey maker = Open(kMakerKey, KEY_ALL_ACCESS);
    if (!maker) return true;
    const LSTATUS r = RegDeleteTreeA(maker.get(), "Vaskel");
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

}  // namespace e2e
