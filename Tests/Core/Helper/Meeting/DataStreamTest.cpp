#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Core/Helper/Meeting/DataStream.h"
#include "Core/Helper/Meeting/StreamTypeName.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::DataStream;
using flhelper::StreamTypeName;

class DataStreamTest : public fltest::CoreRuntime {};

TEST_F(DataStreamTest, DefaultsAreNotConfigured) {
    const DataStream stream;
    EXPECT_FALSE(stream.IsConfigured());
    EXPECT_EQ(-128, stream.attribute101);
    EXPECT_FALSE(stream.source.IsValid());
    EXPECT_EQ(0u, stream.streamId);
    EXPECT_EQ(0u, stream.streamType);
    EXPECT_EQ(0u, stream.features);
    EXPECT_EQ(0u, stream.flag106);
}

TEST_F(DataStreamTest, ConfiguredByAttributeOrFlag) {
    DataStream stream;
    stream.attribute101 = 0;
    EXPECT_TRUE(stream.IsConfigured());
    stream.attribute101 = 127;
    EXPECT_TRUE(stream.IsConfigured());
    stream.attribute101 = -1;
    EXPECT_FALSE(stream.IsConfigured());
    stream.flag106 = 1;
    EXPECT_TRUE(stream.IsConfigured());
}

TEST_F(DataStreamTest, StreamTypeNames) {
    EXPECT_EQ(L"Unknown", StreamTypeName(0));
    EXPECT_EQ(L"Screen", StreamTypeName(2));
    EXPECT_EQ(L"RS_Legacy", StreamTypeName(23));
    EXPECT_EQ(L"VideoControl", StreamTypeName(29));
    EXPECT_EQ(L"Tessaro_PortForwarding_Lossy", StreamTypeName(34));
    EXPECT_EQ(L"?", StreamTypeName(35));
    EXPECT_EQ(L"StreamType_?", StreamTypeName(35, true));
    EXPECT_EQ(L"StreamType_VoIP_Data", StreamTypeName(26, true));
    EXPECT_EQ(L"?", StreamTypeName(0xFFFFFFFF));
}

}  // namespace
