#include "PlantedRecord.h"

#include <gtest/gtest.h>

#include "host/Registry.h"

namespace planted {

namespace {
std::string ProductKey() { return std::string(kMaker) + "\\Vaskel"; }
}  // namespace

void Record(const std::string& folder, const char* components, const char* menu, const char* icon) {
    const host::Result<host::RegKey> key = host::CreateKey(ProductKey());
    ASSERT_TRUE(key) << key.error();
    for (const auto& [name, text] : {std::pair<const char*, std::string>{"Version", "1.1"},
                                     {"Components", components},
                                     {"BaseFolder", folder},
                                     {"Menu", menu},
                                     {"Icon", icon}})
        ASSERT_TRUE(host::SetTextValue(key->get(), name, text)) << name;
}

void RemoveRecord() {
    if (const host::Result<host::RegKey> maker = host::OpenKey(kMaker))
        std::ignore = host::DeleteKeyTree(maker->get(), "Vaskel");  // absent already is as good
}

bool RecordExists() { return static_cast<bool>(host::OpenKey(ProductKey())); }

}  // namespace planted
