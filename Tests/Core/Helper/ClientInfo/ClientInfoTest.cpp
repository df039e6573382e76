#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/ClientInfo/ClientInfo.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Version/VersionString.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::ClientInfo;
using flversion::VersionString;

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const flstd::ByteArrayWrapper& bytes) {
    return Bytes(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

Bytes Utf16z(const std::string& ascii) {
    Bytes bytes;
    for (char c : ascii) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

VersionString MakeVersion(uint32_t major, uint32_t minor, uint32_t build) {
    VersionString version;
    version.SetMajor(major);
    version.SetMinor(minor);
    version.SetBuild(build);
    return version;
}

class ClientInfoTest : public fltest::CoreRuntime {};

TEST_F(ClientInfoTest, NothingSetGivesOnlyTheClass) {
    const ClientInfo info;
    EXPECT_EQ((Bytes{0x01, 0x01, 0xFE, 0x01, 0x00, 0x00, 0x00, 0x58}),
              ToBytes(info.ToBCommand().Serialize()));
    EXPECT_EQ(L" FLVersion:0.0.0 MID: ClientId:0 PreferredRouter: TerminalServerUserId:0 SourceId:0",
              info.ToString());
}

TEST_F(ClientInfoTest, EveryFieldSet) {
    ClientInfo info;
    info.SetSourceId(3);
    info.SetClientId(-7);
    info.SetVersion(MakeVersion(15, 8, 3));
    info.SetMID(L"m1");
    info.SetPreferredRouter(L"r9");
    info.SetTerminalServerUserId(4);

    const BCommand command = info.ToBCommand();
    EXPECT_EQ(1, command.GetCommandType());
    EXPECT_EQ(88, command.GetCommandClass());
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 254}), command.GetParamIds());
    EXPECT_EQ((Bytes{3, 0, 0, 0}), command.GetParamAsBuffer(1));
    EXPECT_EQ(Utf16z("15.8.3"), command.GetParamAsBuffer(2));
    EXPECT_EQ(Utf16z("m1"), command.GetParamAsBuffer(3));
    EXPECT_EQ(Utf16z("r9"), command.GetParamAsBuffer(4));
    EXPECT_EQ((Bytes{4, 0, 0, 0}), command.GetParamAsBuffer(5));
    EXPECT_EQ((Bytes{0xF9, 0xFF, 0xFF, 0xFF}), command.GetParamAsBuffer(6));

    EXPECT_EQ(L" FLVersion:15.8.3 MID:m1 ClientId:-7 PreferredRouter:r9 TerminalServerUserId:4 SourceId:3",
              info.ToString());
    EXPECT_EQ(-7, info.GetClientId());
    EXPECT_EQ(L"m1", info.GetMID());
    EXPECT_EQ(15u, info.GetVersion().GetMajor());
}

TEST_F(ClientInfoTest, VersionWithMajorZeroIsNeverSent) {
    ClientInfo info;
    info.SetVersion(MakeVersion(0, 8, 3));
    EXPECT_FALSE(info.ToBCommand().HasParam(2));
    EXPECT_EQ(1u, info.ToBCommand().GetParamCount());
}

TEST_F(ClientInfoTest, ParsedVersionIsSentAsItsThreeNumbers) {
    ClientInfo info;
    info.SetVersion(VersionString(L"Version 15.8.3 Beta"));
    EXPECT_EQ(Utf16z("15.8.3"), info.ToBCommand().GetParamAsBuffer(2));
    EXPECT_EQ(0u, info.ToString().find(L" FLVersion:15.8.3 MID:"));
}

TEST_F(ClientInfoTest, CopiesAreIndependent) {
    ClientInfo info;
    info.SetMID(L"first");
    const ClientInfo copy = info;
    info.SetMID(L"second");
    EXPECT_EQ(L"first", copy.GetMID());
}

}  // namespace
