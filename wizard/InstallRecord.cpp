#include "wizard/InstallRecord.h"

#include "host/Registry.h"

#include <algorithm>
#include <vector>

namespace {

// A value's text: its characters up to the first NUL. nullopt when the query
// failed (absent, larger than the buffer, not text, ...).
struct ValueText {
    std::string text;
    bool hidden = false;  // other characters follow the NUL
};

std::optional<ValueText> ReadText(HKEY key, const char* name) {
    const host::Result<std::string> value = host::QueryValueText(key, name);
    if (!value) return std::nullopt;
    const size_t nul = std::min(value->find('\0'), value->size());
    return ValueText{value->substr(0, nul), value->find_first_not_of('\0', nul) != std::string::npos};
}

bool IsTrustedFolder(const std::string& text) {
    if (text.empty()) return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool IsSet(const std::optional<ValueText>& value) { return value && !value->text.empty() && value->text[0] == '1'; }

}  // namespace

std::string ProductKeyPath(const std::string& registryBase) { return registryBase + "\\" + kProductSubkey; }

bool RecordExists(const std::string& registryBase) {
    return static_cast<bool>(host::OpenKey(ProductKeyPath(registryBase)));
}

bool WriteRecord(const std::string& registryBase, const std::string& components, const std::string& baseFolder,
                 bool menu, bool icon) {
    const host::Result<host::RegKey> key = host::CreateKey(ProductKeyPath(registryBase));
    if (!key) return false;
    // A value that cannot be written is read back as absent; the others still go.
    std::ignore = host::SetTextValue(key->get(), "Version", kRecordVersion);
    std::ignore = host::SetTextValue(key->get(), "Components", components);
    std::ignore = host::SetTextValue(key->get(), "BaseFolder", baseFolder);
    std::ignore = host::SetTextValue(key->get(), "Menu", menu ? "1" : "0");
    std::ignore = host::SetTextValue(key->get(), "Icon", icon ? "1" : "0");
    return true;
}

bool ReadRecord(const std::string& registryBase, InstallRecordValues& out) {
    const host::Result<host::RegKey> key = host::OpenKey(ProductKeyPath(registryBase));
    if (!key) return false;
    std::optional<ValueText> components = ReadText(key->get(), "Components");
    std::optional<ValueText> baseFolder = ReadText(key->get(), "BaseFolder");
    std::optional<ValueText> menu = ReadText(key->get(), "Menu");
    std::optional<ValueText> icon = ReadText(key->get(), "Icon");

    out.Components = components ? components->text : std::string();
    // A folder with bytes hidden behind a NUL is not the folder it seems to name.
    const bool trusted = baseFolder && !baseFolder->hidden && IsTrustedFolder(baseFolder->text);
    out.BaseFolder = trusted ? std::optional<std::string>(baseFolder->text) : std::nullopt;
    out.Menu = IsSet(menu);
    out.Icon = IsSet(icon);
    return true;
}

DeleteRecordResult DeleteRecord(const std::string& registryBase) {
    {
        const host::Result<host::RegKey> product = host::OpenKey(ProductKeyPath(registryBase));
        if (!product) return DeleteRecordResult::ErrorOpeningKey;
        // Whatever value stays goes with the key below; only the key's own deletion is told.
        if (const auto names = host::ListValueNames(product->get()))
            for (const std::string& name : *names) std::ignore = host::DeleteValue(product->get(), name);
    }
    const host::Result<host::RegKey> maker = host::OpenKey(registryBase);
    if (!maker) return DeleteRecordResult::ErrorOpeningParentKey;
    // The removal's message is the same whether the key went or not.
    std::ignore = host::DeleteKeyTree(maker->get(), kProductSubkey);
    return DeleteRecordResult::Deleted;
}

std::string DeleteRecordMessage(DeleteRecordResult result, const std::string& registryBase) {
    switch (result) {
        case DeleteRecordResult::ErrorOpeningKey:
            return msg::ErrorOpeningKey;
        case DeleteRecordResult::ErrorOpeningParentKey:
            return msg::ErrorOpeningParentKey + registryBase;
        case DeleteRecordResult::Deleted:
            break;
    }
    return {};
}
