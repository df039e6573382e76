#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>
#include <cstring>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/CommandTestSupport.h"
#include "Core/Helper/CommandHeader/TrackingHeader.h"
#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using boost::uuids::uuid;
using flhelper::AddBCommandHeaderWithNewTracking;
using flhelper::BCommand;
using flhelper::CreateTrackingHeader;
using flhelper::TrackingInfo;
using fltest::Bytes;
using fltest::ToBytes;

uuid Uuid(uint8_t fill) {
    uuid value{};
    std::memset(value.data, fill, sizeof value.data);
    return value;
}

TrackingInfo Tracking(uuid own, std::optional<uuid> parent, uuid root) {
    TrackingInfo info;
    info.ownId = own;
    info.parentId = parent;
    info.rootId = root;
    return info;
}

Bytes UuidBytes(const uuid& value) { return Bytes(value.begin(), value.end()); }

// The inner command of a command's tracking header.
BCommand Header(const BCommand& command) {
    BCommand header;
    header.DeserializeByteArray(command.GetParam(BCommand::ParamTrackingHeader));
    return header;
}

class TrackingHeader : public fltest::CoreRuntime {};

TEST_F(TrackingHeader, HeaderHoldsTheIdsOfAValidTrackingInfoOnly) {
    EXPECT_EQ(ToBytes(CreateTrackingHeader(TrackingInfo())), (Bytes{8, 1, 254, 1, 0, 0, 0, 16}));

    BCommand header;
    header.DeserializeByteArray(CreateTrackingHeader(Tracking(Uuid(1), Uuid(2), Uuid(3))));
    EXPECT_EQ(header.GetCommandType(), 8);
    EXPECT_EQ(header.GetCommandClass(), 16);
    EXPECT_EQ(header.GetParamIds(), (std::vector<uint8_t>{1, 2, 3, 254}));
    EXPECT_EQ(ToBytes(header.GetParam(1)), UuidBytes(Uuid(1)));
    EXPECT_EQ(ToBytes(header.GetParam(2)), UuidBytes(Uuid(2)));
    EXPECT_EQ(ToBytes(header.GetParam(3)), UuidBytes(Uuid(3)));

    // A root id alone makes the info valid; without a parent there is no parameter 2.
    header.DeserializeByteArray(CreateTrackingHeader(Tracking(uuid{}, std::nullopt, Uuid(3))));
    EXPECT_EQ(header.GetParamIds(), (std::vector<uint8_t>{1, 3, 254}));
}

TEST_F(TrackingHeader, NewTrackingDerivesTheNextStepOfTheChain) {
    BCommand command(3, 7);
    AddBCommandHeaderWithNewTracking(command, Tracking(Uuid(0xAA), Uuid(0xBB), Uuid(0xCC)));
    const BCommand header = Header(command);
    EXPECT_EQ(header.GetCommandType(), 8);
    EXPECT_EQ(header.GetCommandClass(), 16);
    EXPECT_EQ(ToBytes(header.GetParam(2)), UuidBytes(Uuid(0xAA)));
    EXPECT_EQ(ToBytes(header.GetParam(3)), UuidBytes(Uuid(0xCC)));
    const auto [ownLength, ownId] = header.GetParamUuid(1);
    EXPECT_EQ(ownLength, 16u);
    EXPECT_FALSE(ownId.is_nil());
    EXPECT_NE(ownId, Uuid(0xAA));
    EXPECT_EQ(ownId.version(), uuid::version_random_number_based);

    // Without an own id the given parent carries over.
    BCommand second(3, 7);
    AddBCommandHeaderWithNewTracking(second, Tracking(uuid{}, Uuid(0xBB), Uuid(0xCC)));
    EXPECT_EQ(ToBytes(Header(second).GetParam(2)), UuidBytes(Uuid(0xBB)));
    EXPECT_NE(Header(second).GetParamUuid(1).second, ownId);

    // Neither own id nor parent: no parent in the header.
    BCommand third(3, 7);
    AddBCommandHeaderWithNewTracking(third, Tracking(uuid{}, std::nullopt, Uuid(0xCC)));
    EXPECT_FALSE(Header(third).HasParam(2));
}

TEST_F(TrackingHeader, InvalidTrackingInfoAddsNothing) {
    BCommand command(3, 7);
    AddBCommandHeaderWithNewTracking(command, Tracking(uuid{}, Uuid(0xBB), uuid{}));
    EXPECT_EQ(command, BCommand(3, 7));
}

TEST_F(TrackingHeader, ExistingHeaderIsKeptAndTheAttemptLogged) {
    const fltest::LogCapture log(Home());
    BCommand command(3, 7);
    AddBCommandHeaderWithNewTracking(command, Tracking(Uuid(1), std::nullopt, Uuid(2)));
    const Bytes first = ToBytes(command.GetParam(BCommand::ParamTrackingHeader));
    EXPECT_EQ(log.Count(L"AddBCommandHeaderWithNewTracking"), 0u);

    AddBCommandHeaderWithNewTracking(command, Tracking(Uuid(5), std::nullopt, Uuid(6)));
    EXPECT_EQ(ToBytes(command.GetParam(BCommand::ParamTrackingHeader)), first);
    const std::wstring line =
        L"BCommand::AddBCommandHeaderWithNewTracking(): Command already has header [CC=7 CT=3]";
    EXPECT_TRUE(log.Contains(LogLevelError, line));
    EXPECT_EQ(log.Count(line), 1u);
}

}  // namespace
