// What another user of the machine could try against the elevated setup, run
// against its test build: a folder that is theirs, a sub-folder swapped for a
// link while a run works in it, and the one-setup name taken before it starts.
// The test build reads folders named "Theirs" as another user's (Wine keeps no
// owners), and holds its run at a step named in its environment.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "install_steps.h"
#include "removal_support.h"

namespace {

using namespace e2e;

// The test build's pause, answered from here: what to do while the run waits.
class PauseAt {
public:
    PauseAt(const std::string& step, std::function<void()> there)
        : paused_(CreateEventW(nullptr, FALSE, FALSE, L"Local\\VaskelTestPaused")),
          goOn_(CreateEventW(nullptr, FALSE, FALSE, L"Local\\VaskelTestGoOn")) {
        SetEnvironmentVariableA("VASKEL_TEST_PAUSE_AT", step.c_str());
        helper_ = std::thread([this, there] {
            reached_ = WaitForSingleObject(paused_.get(), 90000) == WAIT_OBJECT_0;
            if (reached_) there();
            SetEvent(goOn_.get());
        });
    }
    ~PauseAt() {
        SetEvent(paused_.get());  // never reached: the helper ends all the same
        helper_.join();
        SetEnvironmentVariableA("VASKEL_TEST_PAUSE_AT", nullptr);
    }
    bool Reached() const { return reached_; }

private:
    UniqueHandle paused_, goOn_;
    std::thread helper_;
    bool reached_ = false;
};

// From the Linux side, which Wine's sharing rules do not reach: the folder is
// moved away and a link to `outside` takes its name.
bool SwapForLink(const std::string& folder, const std::string& outside) {
    LinuxResult r;
    return RunLinux("mv " + ShellQuote(UnixPath(folder)) + " " + ShellQuote(UnixPath(folder + ".moved")) +
                        " && ln -s " + ShellQuote(UnixPath(outside)) + " " + ShellQuote(UnixPath(folder)),
                    r) &&
           r.exitCode == 0;
}

class Security : public ::testing::Test {
protected:
    void SetUp() override {
        removal::CleanMachine({"C:\\Theirs", "C:\\Empty", kOutside});
        ASSERT_TRUE(CreateDirectoryA(kOutside, nullptr));
    }
    void TearDown() override {
        SetEnvironmentVariableA("VASKEL_TEST_FOREIGN", nullptr);
        removal::CleanMachine({"C:\\Theirs", "C:\\Empty", kOutside});
    }
    static constexpr char kOutside[] = "C:\\Outside";
};

TEST_F(Security, AFolderOfAnotherUserIsRefusedOnTheDestinationPageAndAnEmptyOneIsTaken) {
    SetEnvironmentVariableA("VASKEL_TEST_FOREIGN", "Theirs");
    ASSERT_TRUE(CreateDirectoryA("C:\\Theirs", nullptr) && removal::WriteBytes("C:\\Theirs\\notes.txt", "theirs"));
    ASSERT_TRUE(CreateDirectoryA("C:\\Empty", nullptr) && CreateDirectoryA("C:\\Empty\\Theirs", nullptr));
    SetupSession setup;
    ASSERT_TRUE(setup.Start()) << setup.Failure();
    install::Walk walk{setup};
    ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
    ASSERT_TRUE(walk.Type("C:\\Theirs")) << walk.Failure();
    ASSERT_TRUE(walk.Next().Click());
    MessageBoxWindow box = WaitMessageBox(setup.app.Id(), 60000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box.Message(), "The folder C:\\Theirs belongs to another user. Please choose another.");
    ASSERT_TRUE(box.PressId(IDOK) && box.WaitGone());
    walk.ExpectBackOnDestination();
    EXPECT_EQ(NamesIn("C:\\Theirs"), std::vector<std::string>{"notes.txt"});
    // Empty, it is given to the administrators and used.
    ASSERT_TRUE(walk.Type("C:\\Empty\\Theirs")) << walk.Failure();
    ASSERT_TRUE(walk.RunToShortcuts()) << walk.Failure();
    install::ExpectInstalled("C:\\Empty\\Theirs\\", "1235");
}

// While the installation waits at a step, only its progress dialog shows: a
// second start brings that forward and ends with 1618 (had it found nothing to
// bring forward, it would wait in its own box). Meanwhile a sub-folder is
// moved away and a link put in its place: the run, which holds the folder, finds
// it moved, stops, and takes back what it made; nothing goes through the link.
// (Wine deletes by the path an item had, and only while that path still leads
// to it: what the run made in the folder moved away stays there, under the
// fresh names it was written to.)
TEST_F(Security, ASubFolderSwappedForALinkDuringTheRunGetsNothingAndASecondStartEnds) {
    SetupSession setup;
    install::Walk walk{setup};
    DWORD secondExit = 0;
    bool swapped = false;
    {
        // The program learns of the step from its environment: it is started under the pause.
        PauseAt pause("Creating Help Files...", [&] {
            AppProcess second;
            if (second.Start(SetupExe()) && second.WaitExit(20000)) secondExit = second.ExitCode();
            swapped = SwapForLink("C:\\Vaskel\\Help", kOutside);
        });
        ASSERT_TRUE(setup.Start()) << setup.Failure();
        ASSERT_TRUE(walk.ToDestination()) << walk.Failure();
        ASSERT_TRUE(walk.Next().Click());
        MessageBoxWindow box = WaitMessageBox(setup.app.Id(), 90000);
        ASSERT_TRUE(pause.Reached());
        ASSERT_TRUE(box);
        const std::string named = "Cannot write file: C:\\Vaskel\\Help\\vaskelhelp.chm\r\n\r\n";
        EXPECT_TRUE(WaitUntil([&] { return box.Message().size() > named.size(); }));
        EXPECT_EQ(box.Message().substr(0, named.size()), named) << box.Caption();
        ASSERT_TRUE(box.PressId(IDOK) && box.WaitGone());
    }
    walk.ExpectBackOnDestination();
    EXPECT_EQ(secondExit, static_cast<DWORD>(ERROR_INSTALL_ALREADY_RUNNING));
    ASSERT_TRUE(swapped);
    EXPECT_EQ(NamesIn(kOutside), std::vector<std::string>{});
    EXPECT_EQ(NamesIn("C:\\Vaskel"), (std::vector<std::string>{"Help", "Help.moved"}));  // the link is not the run's
    for (const std::string& name : NamesIn("C:\\Vaskel\\Help.moved"))
        EXPECT_EQ(name.substr(name.size() - 4), ".new") << name;
}

// The removal holds the installation folder and walks it by handle: a sub-folder
// swapped for a link to files named as the product's is not entered.
TEST_F(Security, ASubFolderSwappedForALinkBeforeTheRemovalWalksItKeepsWhatItLeadsTo) {
    ASSERT_TRUE(removal::InstallByClicking());
    ASSERT_TRUE(removal::WriteBytes(std::string(kOutside) + "\\vaskelhelp.chm", "theirs"));
    removal::RunSeen seen;
    {
        PauseAt pause("#20", [&] { EXPECT_TRUE(SwapForLink("C:\\Vaskel\\Help", kOutside)); });
        ASSERT_TRUE(removal::UninstallByClicking(seen));
        ASSERT_TRUE(pause.Reached());
    }
    EXPECT_EQ(removal::ReadBytes(std::string(kOutside) + "\\vaskelhelp.chm"), "theirs");
    EXPECT_NE(seen.closing.find("Not removed: C:\\Vaskel ("), std::string::npos) << seen.closing;
    EXPECT_FALSE(Exists("C:\\Vaskel\\Vaskel.exe"));
}

// Where Windows has no private namespace for the name (Wine), any program may
// take it: the start says so and ends with 1618, which deployment tools read as
// "try again later". On Windows only the administrators can make the name.
TEST_F(Security, AProgramThatHoldsTheSetupsNameMakesTheStartSaySoAndEndWith1618) {
    const UniqueHandle squatter(CreateMutexW(nullptr, FALSE, L"Global\\Kestrelmoor Vaskel Setup"));
    ASSERT_TRUE(squatter);
    AppProcess app;
    ASSERT_TRUE(app.Start(SetupExe())) << app.Error();
    MessageBoxWindow box = WaitMessageBox(app.Id(), 20000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box.Caption(), "Vaskel Setup");
    EXPECT_EQ(box.Message(), "Vaskel Setup is already running.");
    ASSERT_TRUE(box.PressId(IDOK));
    ASSERT_TRUE(app.WaitExit(10000));
    EXPECT_EQ(app.ExitCode(), static_cast<DWORD>(ERROR_INSTALL_ALREADY_RUNNING));
}

}  // namespace
