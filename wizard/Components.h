#pragma once
// The product's components, a row each: what the installation run writes and
// shows, the record's digits, the program group's shortcuts and the space check
// all read them here.

#include "Formwizard.h"
#include "Messages.h"

struct Component {
    char digit;                   // as the record and the payload's rows name it
    vk::CheckBox* TWizard::*box;  // the box that selects it; null: always installed
    const char* status;           // shown before its files; null: the text before it stays
    int progressAfter;            // the bar once its files are done; -1: not moved
};

inline constexpr Component kComponents[] = {
    {'1', nullptr, msg::CreatingCore, -1},
    {'2', &TWizard::CK_VaskelSim, msg::CreatingSim, 50},
    {'3', &TWizard::CK_DocEn, msg::CreatingHelp, 60},
    {'4', &TWizard::CK_DocPt, nullptr, 80},
    {'5', &TWizard::CK_Animate, msg::CreatingInteractive, 100},
};
