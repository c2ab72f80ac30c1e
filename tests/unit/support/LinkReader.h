#pragma once
// A .lnk file read back through the shell's own link object, as the tests of
// the link writer and of the shortcuts see it.
#include <windows.h>

#include <string>

namespace test {

struct LinkFacts {
    // The target as the link's item list names it, exactly; under Wine the raw
    // path (GetPath) is read back from the file through the ANSI code page, and
    // loses what that cannot hold, so it is taken only for a target that does
    // not exist, which has no item list.
    std::string target = "deadbeef";
    std::string description = "deadbeef";
    DWORD show = 0xdeadbeef;  // from the file's header itself
};

LinkFacts ReadLink(const std::string& file);

}  // namespace test
