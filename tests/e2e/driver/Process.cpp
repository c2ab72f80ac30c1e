#include "Process.h"
#include "Window.h"
#include <tlhelp32.h>

#include <cstdio>

namespace e2e {

namespace {

// Under load Wine now and then gives up on a new process before any of its code
// ran: CreateProcess fails with ERROR_INTERNAL_ERROR (the child died in Wine's own
// start-up, before the server heard from it), or the child ends, before it ever
// waited for input, with a status of Wine's loader. A user of the suite saw an
// unrelated scenario fail with "CreateProcess ... failed with 1359" instead.
constexpr int kStartTries = 3;

bool LoaderStatus(DWORD exitCode) {
    switch (exitCode) {
        case 0xC0000142:  // STATUS_DLL_INIT_FAILED: a system DLL (user32, the display driver) could not start
        case 0xC000009A:  // STATUS_INSUFFICIENT_RESOURCES
            return true;
        default:
            return false;
    }
}

}  // namespace

bool AppProcess::Start(const std::string& exe, const std::string& arguments) {
    for (int attempt = 1;; ++attempt) {
        const Outcome outcome = StartOnce(exe, arguments);
        if (outcome == Outcome::Started) return true;
        if (outcome == Outcome::Failed || attempt == kStartTries) return false;
        std::printf("driver: Wine did not start %s (%s %lu, try %d of %d); starting it again\n", exe.c_str(),
                    outcome == Outcome::Refused ? "CreateProcess error" : "exit status",
                    static_cast<unsigned long>(outcome == Outcome::Refused ? error_ : exitCode_), attempt, kStartTries);
        std::fflush(stdout);
        Sleep(500 * attempt);
    }
}

AppProcess::Outcome AppProcess::StartOnce(const std::string& exe, const std::string& arguments) {
    Kill();
    std::string folder = exe.substr(0, exe.find_last_of('\\') == std::string::npos ? 0 : exe.find_last_of('\\'));
    std::string commandLine = "\"" + exe + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
        error_ = GetLastError();
        return error_ == ERROR_INTERNAL_ERROR ? Outcome::Refused : Outcome::Failed;
    }
    CloseHandle(pi.hThread);
    process_.reset(pi.hProcess);
    id_ = pi.dwProcessId;
    exitCode_ = 0xDEADBEEF;
    // Windows of a GUI program are worth looking for only once it waits for input.
    // One that got that far ran code of its own: it is never started again.
    if (WaitForInputIdle(pi.hProcess, 10000) == 0) return Outcome::Started;
    if (!WaitExit(0) || !LoaderStatus(exitCode_)) return Outcome::Started;
    process_.reset();
    return Outcome::Ended;
}

bool AppProcess::Running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

bool AppProcess::WaitExit(DWORD timeoutMs) {
    if (!process_ || WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(process_.get(), &exitCode_);
    return true;
}

void AppProcess::Kill() {
    if (Running()) {
        TerminateProcess(process_.get(), 0xDEAD);
        WaitForSingleObject(process_.get(), 5000);
    }
    if (process_ && !keepStarted_) EndStarted();
    process_.reset();
    keepStarted_ = false;
}

void AppProcess::EndStarted() const {
    // Under Wine the first program to open a window also starts the desktop's
    // process; that one belongs to the machine, not to the program.
    DWORD desktop = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktop);
    // A process whose parent had our id before us started before us: not ours.
    FILETIME started{}, unused{};
    GetProcessTimes(process_.get(), &started, &unused, &unused, &unused);
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = snapshot && Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ParentProcessID != id_ || entry.th32ProcessID == desktop) continue;
        UniqueHandle child(OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                                       entry.th32ProcessID));
        FILETIME childStarted{};
        if (!child || !GetProcessTimes(child.get(), &childStarted, &unused, &unused, &unused) ||
            CompareFileTime(&childStarted, &started) < 0)
            continue;
        // A folder window ended by force stays in the shell's list of open
        // folders, and every later request to open that folder only brings the
        // dead window forward: close it as a user would, and force only what stays.
        bool asked = false;
        for (const Window& window : TopWindows(Find{.pid = entry.th32ProcessID}))
            asked = window.Post(WM_CLOSE) || asked;
        if (asked && WaitForSingleObject(child.get(), 10000) == WAIT_OBJECT_0) continue;
        if (TerminateProcess(child.get(), 0)) WaitForSingleObject(child.get(), 5000);
    }
}

}  // namespace e2e
