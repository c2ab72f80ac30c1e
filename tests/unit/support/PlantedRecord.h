#pragma once
// The product's record, written and looked at straight through the registry
// calls, as a test sets up a machine and checks it afterwards.
#include <string>

namespace planted {

inline constexpr char kMaker[] = "Software\\Kestrelmoor";

// Every value is written, or the test fails where it calls.
void Record(const std::string& folder, const char* components, const char* menu, const char* icon);
void RemoveRecord();
bool RecordExists();

}  // namespace planted
