#pragma once
// One setup at a time on the machine. The name that says so lives where only
// the machine's administrators can make it (a private namespace bounded by
// their SID), so another user cannot take it first; and the first setup leaves
// its process id beside it, so that a second start finds it by its process, not
// by a caption any program could copy.

#include <windows.h>

#include "Owner.h"

class OneSetup {
public:
    OneSetup();
    ~OneSetup();
    OneSetup(const OneSetup&) = delete;
    OneSetup& operator=(const OneSetup&) = delete;

    // True when this process is the one setup; false when another holds the
    // name, and also when the name cannot be had at all.
    bool First() const { return first_; }
    // For a second start: brings forward the first setup's window that shows
    // (the wizard, the progress dialog, or a box of theirs); false when there is none.
    bool BringFirstForward() const;

private:
    HANDLE boundary_ = nullptr;
    HANDLE space_ = nullptr;
    const wchar_t* prefix_ = L"";
    vk::UniqueHandle mutex_;
    vk::UniqueHandle owner_;
    bool first_ = false;
};
