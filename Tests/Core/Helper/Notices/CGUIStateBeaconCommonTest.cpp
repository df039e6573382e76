#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Notices/CGUIStateBeaconCommon.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Support/CoreRuntime.h"

namespace {

using flinterprocessbase::InterProcessHolder;
using flshared::CGUIStateBeaconCommon;
using fltest::FakeInterProcess;

class CGUIStateBeaconCommonTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        InterProcessHolder::Set(m_fake);
    }

    // The state flags of the sends so far, after checking that each went to the user-interface process
    // without callback.
    std::vector<bool> SentStates() const {
        std::vector<bool> states;
        for (const FakeInterProcess::Send& send : m_fake->Sends()) {
            EXPECT_EQ(send.destinationMask, 2u);
            EXPECT_FALSE(send.hasCallback);
            EXPECT_EQ(send.command.GetCommandType(), 54);
            states.push_back(send.command.GetParamBool(2).second);
        }
        return states;
    }

    std::shared_ptr<FakeInterProcess> m_fake = std::make_shared<FakeInterProcess>();
};

std::vector<uint8_t> Bytes(const flhelper::BCommand& command) {
    const flstd::ByteArrayWrapper wire = command.Serialize();
    return std::vector<uint8_t>(wire.GetData(), wire.GetData() + wire.GetLength());
}

TEST_F(CGUIStateBeaconCommonTest, CreatedInactiveSendsNothingEver) {
    { const CGUIStateBeaconCommon beacon(6, 0, false); }
    EXPECT_TRUE(m_fake->Sends().empty());
}

TEST_F(CGUIStateBeaconCommonTest, CreatedActiveSendsActiveAtOnceAndInactiveWhenDestroyed) {
    std::optional<CGUIStateBeaconCommon> beacon;
    beacon.emplace(7, 0, true);
    EXPECT_EQ(SentStates(), std::vector<bool>{true});
    beacon.reset();
    EXPECT_EQ(SentStates(), (std::vector<bool>{true, false}));
}

TEST_F(CGUIStateBeaconCommonTest, SettingTheSameStateSendsNothing) {
    {
        CGUIStateBeaconCommon beacon(7, 0, true);
        beacon.SetState(true);
        EXPECT_EQ(SentStates(), std::vector<bool>{true});
        beacon.SetState(false);
        beacon.SetState(false);
        EXPECT_EQ(SentStates(), (std::vector<bool>{true, false}));
    }
    // Already off when destroyed: no second "off".
    EXPECT_EQ(SentStates(), (std::vector<bool>{true, false}));
}

TEST_F(CGUIStateBeaconCommonTest, WithoutAnIpcObjectNothingIsSentAndNothingFails) {
    InterProcessHolder::Set(nullptr);
    EXPECT_NO_THROW({
        CGUIStateBeaconCommon beacon(8, 0, true);
        beacon.SetState(false);
        beacon.SetState(true);
    });
    EXPECT_TRUE(m_fake->Sends().empty());
}

TEST_F(CGUIStateBeaconCommonTest, ActiveCommandOfBeacon8IsExactlyTheseBytes) {
    { const CGUIStateBeaconCommon beacon(8, 0, true); }
    const std::vector<FakeInterProcess::Send> sends = m_fake->Sends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].destinationMask, 2u);
    EXPECT_FALSE(sends[0].hasCallback);
    const std::vector<uint8_t> expected = {0x36, 0x04, 0x01, 0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
                                           0x02, 0x01, 0x00, 0x00, 0x00, 0x01, 0x03, 0x04, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0xFE, 0x01, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(Bytes(sends[0].command), expected);
}

// A channel that fails on every send.
class ThrowingInterProcess : public fltest::FakeInterProcess {
public:
    uint32_t SendCommand(flhelper::BCommand&, uint32_t, ResultCallback, uint32_t, bool) override {
        throw std::runtime_error("channel broken");
    }
};

TEST_F(CGUIStateBeaconCommonTest, AFailingSendOfTheEndDoesNotEscapeTheDestructor) {
    auto beacon = std::make_unique<CGUIStateBeaconCommon>(8, 0, true);
    InterProcessHolder::Set(std::make_shared<ThrowingInterProcess>());
    EXPECT_NO_THROW(beacon.reset());
}

}  // namespace
