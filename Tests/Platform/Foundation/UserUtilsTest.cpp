#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "Platform/Foundation/UserUtils.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flplatform;

class UserUtilsTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_seatFile = Home() + "/seat0";
        SetConsoleSeatFileForTests(m_seatFile);
    }
    void TearDown() override {
        SetConsoleSeatFileForTests({});
        fltest::CoreRuntime::TearDown();
    }

    void WriteSeatFile(const std::string& content) {
        std::ofstream file(m_seatFile, std::ios::binary | std::ios::trunc);
        file << content;
        ASSERT_TRUE(file.good());
    }

    std::string m_seatFile;
};

TEST_F(UserUtilsTest, ProcessOwnerIsTheRealUid) {
    EXPECT_EQ(getuid(), getProcessOwnerUID());
    EXPECT_EQ(getuid() == 0, isProcessOwnerRootUser());
}

TEST_F(UserUtilsTest, ConsoleUserIsTheActiveUserOfTheSeat) {
    // The shape logind writes: several keys, the active user among them.
    WriteSeatFile(
        "# This is private data. Do not parse.\n"
        "IS_SEAT0=1\n"
        "CAN_MULTI_SESSION=1\n"
        "ACTIVE=c2\n"
        "ACTIVE_UID=1000\n"
        "SESSIONS=c2 3\n"
        "UIDS=1000 0\n");
    EXPECT_EQ(1000u, getConsoleUID());
}

TEST_F(UserUtilsTest, ConsoleUserIsUnknownWithoutSeatFile) {
    EXPECT_EQ(FLUserUtils_UnknownUID, getConsoleUID());
    EXPECT_FALSE(isProcessOwnerConsoleUser());
}

TEST_F(UserUtilsTest, ConsoleUserIsUnknownWhenTheSeatNamesNoValidUser) {
    const char* const cases[] = {
        "IS_SEAT0=1\nACTIVE=c2\n",   // nobody active
        "ACTIVE_UID=\n",             // empty
        "ACTIVE_UID=abc\n",          // not a number
        "ACTIVE_UID=-5\n",           // negative
        "ACTIVE_UID=12x\n",          // trailing garbage
        "ACTIVE_UID=4294967295\n",   // the "unknown" value itself
        "ACTIVE_UID=99999999999\n",  // does not fit a uid
        "XACTIVE_UID=1000\n",        // another key
        "",                          // empty file
    };
    for (const char* content : cases) {
        WriteSeatFile(content);
        EXPECT_EQ(FLUserUtils_UnknownUID, getConsoleUID()) << content;
    }
}

TEST_F(UserUtilsTest, SeatFileWithoutFinalNewlineOrWithCarriageReturnIsRead) {
    WriteSeatFile("ACTIVE_UID=0");
    EXPECT_EQ(0u, getConsoleUID());
    WriteSeatFile("ACTIVE_UID=42\r\n");
    EXPECT_EQ(42u, getConsoleUID());
}

TEST_F(UserUtilsTest, OverlongLinesAreNotTakenForASeatFile) {
    WriteSeatFile(std::string(100000, 'x') + "\nACTIVE_UID=1000\n");
    EXPECT_EQ(FLUserUtils_UnknownUID, getConsoleUID());
}

TEST_F(UserUtilsTest, OwnerIsConsoleUserOnlyWhenTheSeatNamesTheOwner) {
    WriteSeatFile("ACTIVE_UID=" + std::to_string(getuid()) + "\n");
    EXPECT_TRUE(isProcessOwnerConsoleUser());

    WriteSeatFile("ACTIVE_UID=" + std::to_string(getuid() + 1) + "\n");
    EXPECT_FALSE(isProcessOwnerConsoleUser());
}

TEST_F(UserUtilsTest, RestoredSeatFileIsTheLoginManagersOne) {
    SetConsoleSeatFileForTests({});
    const uid_t uid = getConsoleUID();
    std::ifstream real("/run/systemd/seats/seat0");
    if (!real) {
        EXPECT_EQ(FLUserUtils_UnknownUID, uid);  // a machine without a login manager
    }
}

}  // namespace
