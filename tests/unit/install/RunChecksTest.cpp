#include <gtest/gtest.h>

#include "RunChecks.h"

namespace {

// Every new file stands beside the one it replaces until all are in place: none gives room back.
TEST(SpaceNeeded, WholeClustersForEveryNewFile) {
    EXPECT_EQ(SpaceNeeded({}, 4096), 0u);
    // Each file takes whole clusters: 1 byte one, 4096 one, 4097 two, 0 none.
    EXPECT_EQ(SpaceNeeded({1, 4096, 4097, 0}, 4096), 4u * 4096);
    EXPECT_EQ(SpaceNeeded({1463296}, 512), 1463296u);
    EXPECT_EQ(SpaceNeeded({3}, 0), 3u);  // a drive that gives no cluster size
}

TEST(RunMessages, SayWhatToDo) {
    EXPECT_EQ(InUseMessage({"C:\\Vaskel\\Vaskel.exe", "C:\\Vaskel\\vaskel.ini"}),
              "These Vaskel files are in use:\r\nC:\\Vaskel\\Vaskel.exe\r\nC:\\Vaskel\\vaskel.ini\r\n\r\n"
              "Please close Vaskel and try again.");
    // Needed is rounded up, free down: 3.2 MB needed is never shown as fitting into 3.2 MB free.
    EXPECT_EQ(NoRoomMessage({3276134, 3276134 - 1}),
              "There is not enough room on the drive: 3.2 MB needed, 3.1 MB free. Please choose another folder.");
}

}  // namespace
