// In the test build: the run stops at one of its steps until the scenario has
// done what it must do there. The step is $VASKEL_TEST_PAUSE_AT, a status text
// the progress dialog shows or "#<n>" for a position of its bar; the program
// sets the event "VaskelTestPaused" when it gets there and waits for
// "VaskelTestGoOn". It stops once.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "Text.h"

namespace {

HHOOK hook = nullptr;
bool paused = false;

void Pause() {
    paused = true;
    const HANDLE there = CreateEventW(nullptr, FALSE, FALSE, L"Local\\VaskelTestPaused");
    const HANDLE goOn = CreateEventW(nullptr, FALSE, FALSE, L"Local\\VaskelTestGoOn");
    if (there && goOn && SetEvent(there)) WaitForSingleObject(goOn, 60000);
    if (there) CloseHandle(there);
    if (goOn) CloseHandle(goOn);
}

LRESULT CALLBACK Watch(int code, WPARAM wp, LPARAM lp) {
    const char* step = std::getenv("VASKEL_TEST_PAUSE_AT");
    if (code == HC_ACTION && step && *step && !paused) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lp);
        if (step[0] == '#' && message->message == PBM_SETPOS && message->wParam == std::strtoul(step + 1, nullptr, 10))
            Pause();
        else if (message->message == WM_SETTEXT && message->lParam &&
                 text::Utf8(reinterpret_cast<const wchar_t*>(message->lParam)).value_or("") == step)
            Pause();
    }
    return CallNextHookEx(hook, code, wp, lp);
}

const bool installed = [] {
    hook = SetWindowsHookExW(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId());
    return hook != nullptr;
}();

}  // namespace
