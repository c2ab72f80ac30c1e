#include "Shortcut.h"
#include "Linux.h"
#include <objidl.h>
#include <shlobj.h>
#include "Text.h"
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace e2e {

namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool Fail(std::string* failure, const std::string& why) {
    if (failure) *failure = why;
    return false;
}

}  // namespace

bool ReadShortcut(const std::string& lnkPath, ShortcutFacts& facts, std::string* failure) {
    facts = ShortcutFacts{};
    {
        std::unique_ptr<FILE, int (*)(FILE*)> f(_wfopen(text::Wide(lnkPath).c_str(), L"rb"), std::fclose);
        if (!f) return Fail(failure, "cannot open " + lnkPath);
        unsigned char header[0x40];
        if (std::fread(header, 1, sizeof header, f.get()) != sizeof header || header[0] != 0x4C)
            return Fail(failure, lnkPath + " is no shell link");
        facts.showCommand = header[0x3C] | header[0x3D] << 8 | header[0x3E] << 16 | DWORD(header[0x3F]) << 24;
    }
    LinuxResult r;
    if (!RunLinux("lnkinfo " + ShellQuote(UnixPath(lnkPath)), r)) return Fail(failure, "lnkinfo did not run");
    if (r.exitCode != 0) return Fail(failure, "lnkinfo failed: " + r.output);
    std::istringstream lines(r.output);
    std::string line;
    bool inLinkInformation = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '\t') {
            inLinkInformation = line.rfind("Link information:", 0) == 0;
            continue;
        }
        const auto colon = line.find(':');
        if (!inLinkInformation || colon == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        if (key == "Local path")
            facts.localPath = value;
        else if (key == "Description")
            facts.description = value;
        else if (key == "Working directory")
            facts.workingDirectory = value;
        else if (key == "Command line arguments")
            facts.arguments = value;
        else if (key == "Icon location")
            facts.iconLocation = value;
        else if (key == "Icon index")
            facts.iconIndex = std::atoi(value.c_str());
    }
    return true;
}

std::string ShortcutTarget(const std::string& lnkPath) {
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string target;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    LPITEMIDLIST items = nullptr;
    wchar_t path[MAX_PATH] = L"";
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(text::Wide(lnkPath).c_str(), STGM_READ)) && SUCCEEDED(link->GetIDList(&items)) && items &&
        SHGetPathFromIDListW(items, path))
        target = text::Utf8(path).value_or("(not UTF-16)");
    CoTaskMemFree(items);
    if (file) file->Release();
    if (link) link->Release();
    if (SUCCEEDED(init)) CoUninitialize();
    return target;
}

}  // namespace e2e
