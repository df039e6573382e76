#include <gtest/gtest.h>

#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Management/ClientBase/CGUIStateBeacon.h"

namespace {

// A beacon whose channel records the commands.
class RecordingBeacon : public flclientbase::CGUIStateBeacon {
public:
    using CGUIStateBeacon::CGUIStateBeacon;
    std::vector<flhelper::BCommand> sent;

protected:
    void Notify(const flhelper::BCommand& command) override { sent.push_back(command); }
};

std::vector<uint8_t> Bytes(const flhelper::BCommand& command) {
    const flstd::ByteArrayWrapper wire = command.Serialize();
    return std::vector<uint8_t>(wire.GetData(), wire.GetData() + wire.GetLength());
}

TEST(CGUIStateBeaconTest, TheBaseSendsNothingByItselfAndOnlyChangesAreSent) {
    RecordingBeacon beacon(4, 9, true);
    EXPECT_TRUE(beacon.sent.empty());
    EXPECT_TRUE(beacon.GetState());

    beacon.SetState(true);
    EXPECT_TRUE(beacon.sent.empty());

    beacon.SetState(false);
    beacon.SetState(false);
    beacon.SetState(true);
    ASSERT_EQ(beacon.sent.size(), 2u);
    EXPECT_FALSE(beacon.sent[0].GetParamBool(2).second);
    EXPECT_TRUE(beacon.sent[1].GetParamBool(2).second);
    EXPECT_TRUE(beacon.GetState());
}

TEST(CGUIStateBeaconTest, StateCommandCarriesKindIdAndStateInWireOrder) {
    const RecordingBeacon beacon(6, -1, false);
    const flhelper::BCommand command = beacon.BuildStateCommand(false);
    EXPECT_EQ(command.GetCommandType(), 54);
    EXPECT_EQ(command.GetCommandClass(), 1);
    const std::vector<uint8_t> expected = {
        0x36, 0x04,                                            // type 54, four parameters
        0x01, 0x04, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,  // kind
        0x02, 0x01, 0x00, 0x00, 0x00, 0x00,                    // state off
        0x03, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // id -1 as its 32-bit pattern
        0xFE, 0x01, 0x00, 0x00, 0x00, 0x01,                    // class 1
    };
    EXPECT_EQ(Bytes(command), expected);
}

}  // namespace
