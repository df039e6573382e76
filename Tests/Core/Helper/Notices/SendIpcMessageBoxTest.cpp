#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Notices/SendIpcMessageBox.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Support/CoreRuntime.h"

namespace {

using flinterprocessbase::InterProcessHolder;
using fltest::FakeInterProcess;

class SendIpcMessageBoxTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        InterProcessHolder::Set(m_fake);
    }
    std::shared_ptr<FakeInterProcess> m_fake = std::make_shared<FakeInterProcess>();
};

std::vector<uint8_t> ParamBytes(const flhelper::BCommand& command, uint8_t id) {
    return command.GetParamAsBuffer(id);
}

TEST_F(SendIpcMessageBoxTest, Kind2SendsClass1Type7WithTerminatedUtf16TextsAndTheKind) {
    flshared::SendIpcMessageBoxKind2("Cap", L"Text", L"More");

    const std::vector<FakeInterProcess::Send> sends = m_fake->Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].destinationMask, 2u);
    EXPECT_FALSE(sends[0].hasCallback);
    const flhelper::BCommand& command = sends[0].command;
    EXPECT_EQ(command.GetCommandClass(), 1);
    EXPECT_EQ(command.GetCommandType(), 7);
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{1, 2, 3, 4, 254}));
    EXPECT_EQ(ParamBytes(command, 1), (std::vector<uint8_t>{'C', 0, 'a', 0, 'p', 0, 0, 0}));
    EXPECT_EQ(ParamBytes(command, 3), (std::vector<uint8_t>{'T', 0, 'e', 0, 'x', 0, 't', 0, 0, 0}));
    EXPECT_EQ(ParamBytes(command, 4), (std::vector<uint8_t>{'M', 0, 'o', 0, 'r', 0, 'e', 0, 0, 0}));
    EXPECT_EQ(ParamBytes(command, 2), (std::vector<uint8_t>{0x02, 0x00, 0x00, 0x00}));
}

TEST_F(SendIpcMessageBoxTest, EachKindFunctionSendsItsKindAndTheCaptionArrivesAsWideText) {
    flshared::SendIpcMessageBoxKind0("IDS_A", L"", L"");
    flshared::SendIpcMessageBoxKind1("IDS_B", L"", L"");
    flshared::SendIpcMessageBoxKind2("IDS_C", L"", L"");
    flshared::SendIpcMessageBoxKind3(
        "Gr\xC3\xBC\xC3\x9F"
        "e",
        L"", L"");

    const std::vector<FakeInterProcess::Send> sends = m_fake->Sends();
    ASSERT_EQ(sends.size(), 4u);
    const std::wstring captions[] = {L"IDS_A", L"IDS_B", L"IDS_C", L"Gr\u00FC\u00DFe"};
    for (uint32_t kind = 0; kind < 4; ++kind) {
        const flhelper::BCommand& command = sends[kind].command;
        EXPECT_EQ(command.GetParamUInt32(2).second, kind);
        EXPECT_EQ(command.GetParamString(1).second, captions[kind]);
        // Empty texts still travel, as their terminator alone.
        EXPECT_EQ(ParamBytes(command, 3), (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(ParamBytes(command, 4), (std::vector<uint8_t>{0, 0}));
    }
}

TEST_F(SendIpcMessageBoxTest, WithoutAnIpcObjectNothingHappens) {
    InterProcessHolder::Set(nullptr);
    EXPECT_NO_THROW(flshared::SendIpcMessageBox(2, "Cap", L"Text", L"More"));
    EXPECT_TRUE(m_fake->Sends().empty());
}

}  // namespace
