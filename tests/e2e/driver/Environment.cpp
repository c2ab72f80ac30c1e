#include "Environment.h"
#include <shlobj.h>
#include <cstdlib>
#include "Text.h"

namespace e2e {

namespace {

std::string Variable(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

std::string SetupExe() { return Variable("VASKEL_E2E_EXE", "C:\\setup\\VaskelSetup.exe"); }
std::string ShotFolder() { return Variable("VASKEL_E2E_SHOTS", "C:\\e2e\\shots"); }
std::string WorkFolder() { return Variable("VASKEL_E2E_WORK", "C:\\e2e\\work"); }

std::string ShellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return "(none)";
    return text::Utf8(path).value_or("(none)");
}

}  // namespace e2e
