#include <gtest/gtest.h>

#include <boost/uuid/nil_generator.hpp>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Management/ManagedDevice/Rights/DeviceProperty.h"

namespace {

using flmd::proto::common::Property;
using MDv2::DeviceProperty;

const char* const PropertyUuidText = "0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f";
const char* const AssociatedUuidText = "6f9619ff-8b86-d011-b42d-00c04fc964ff";

Property SampleProperty() {
    Property message;
    message.set_propertyid(PropertyUuidText);
    message.set_propertytype("sharedstate");
    message.mutable_data()->set_type_url("type.googleapis.com/some.Value");
    message.mutable_data()->set_value(std::string("\x08\x01\x00", 3));
    return message;
}

flstd::ByteArrayTuple CommandBytes(const flhelper::BCommand& command) {
    return command.Serialize().ToByteArrayTuple();
}

flhelper::BCommand PropertyCommand(const Property& message) {
    std::string bytes;
    EXPECT_TRUE(message.SerializeToString(&bytes));
    flhelper::BCommand command(1);
    command.AddParam(1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return command;
}

TEST(DevicePropertyTest, SerializeThenFromBytesKeepsEverything) {
    for (const bool withAssociated : {true, false}) {
        flhelper::BCommand command = PropertyCommand(SampleProperty());
        if (withAssociated) command.AddParamUuid(2, UuidFromString(AssociatedUuidText));
        const auto property = DeviceProperty::FromBytes(CommandBytes(command));
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetId(), UuidFromString(PropertyUuidText));
        EXPECT_EQ(property->GetType(), "sharedstate");
        ASSERT_EQ(property->GetAssociatedId().has_value(), withAssociated);
        if (withAssociated) {
            EXPECT_EQ(*property->GetAssociatedId(), UuidFromString(AssociatedUuidText));
        }

        const flstd::ByteArrayTuple written = property->Serialize();
        flhelper::BCommand writtenCommand;
        ASSERT_TRUE(
            writtenCommand.TryDeserializeByteArray(flstd::ByteArrayWrapper::FromByteArrayTuple(written)));
        EXPECT_EQ(writtenCommand.GetCommandType(), 1);
        EXPECT_EQ(writtenCommand, command);

        const auto reread = DeviceProperty::FromBytes(written);
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(reread->GetId(), property->GetId());
        EXPECT_EQ(reread->GetType(), property->GetType());
        EXPECT_EQ(reread->GetAssociatedId(), property->GetAssociatedId());
        EXPECT_EQ(flstd::CopyByteArrayTupleToVector(reread->GetHash()),
                  flstd::CopyByteArrayTupleToVector(property->GetHash()));
    }
}

TEST(DevicePropertyTest, AssociatedIdOfWrongSizeIsNil) {
    flhelper::BCommand command = PropertyCommand(SampleProperty());
    const std::vector<uint8_t> fifteen(15, 0xAB);
    command.AddParam(2, fifteen.data(), fifteen.size());
    const auto property = DeviceProperty::FromBytes(CommandBytes(command));
    ASSERT_NE(property, nullptr);
    ASSERT_TRUE(property->GetAssociatedId().has_value());
    EXPECT_EQ(*property->GetAssociatedId(), boost::uuids::nil_uuid());
}

TEST(DevicePropertyTest, MissingPropertyIsAnEmptyMessage) {
    const auto property = DeviceProperty::FromBytes(CommandBytes(flhelper::BCommand(1)));
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->GetId(), boost::uuids::nil_uuid());
    EXPECT_EQ(property->GetType(), "");
    EXPECT_FALSE(property->GetAssociatedId().has_value());
    // The digest of zero bytes.
    flencrypt::CryptoHashSHA2_256 empty;
    EXPECT_EQ(flstd::CopyByteArrayTupleToVector(property->GetHash()),
              flstd::CopyByteArrayTupleToVector(empty.FinalShared()));
}

TEST(DevicePropertyTest, HashIsOverThePropertyMessage) {
    const Property message = SampleProperty();
    std::string bytes;
    ASSERT_TRUE(message.SerializeToString(&bytes));
    const auto property = DeviceProperty::FromBytes(CommandBytes(PropertyCommand(message)));
    ASSERT_NE(property, nullptr);
    flencrypt::CryptoHashSHA2_256 expected;
    expected.UpdateString(bytes);
    const flstd::ByteArrayTuple hash = property->GetHash();
    EXPECT_EQ(hash.first, 32U);
    EXPECT_EQ(flstd::CopyByteArrayTupleToVector(hash),
              flstd::CopyByteArrayTupleToVector(expected.FinalShared()));
}

TEST(DevicePropertyTest, BytesAfterACompleteCommandAreIgnored) {
    const flstd::ByteArrayWrapper whole = PropertyCommand(SampleProperty()).Serialize();
    const flstd::ByteArrayWrapper padded = whole + flstd::ByteArrayWrapper(3);
    const auto property = DeviceProperty::FromBytes(padded.ToByteArrayTuple());
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->GetId(), UuidFromString(PropertyUuidText));
}

TEST(DevicePropertyTest, BytesThatAreNoPropertyCommandGiveNull) {
    const flstd::ByteArrayWrapper whole = PropertyCommand(SampleProperty()).Serialize();
    flhelper::BCommand notUtf8(1);
    const std::string badProperty("\x0A\x02\xC3\x28", 4);
    notUtf8.AddParam(1, reinterpret_cast<const uint8_t*>(badProperty.data()), badProperty.size());

    struct Case {
        const char* name;
        flstd::ByteArrayTuple bytes;
    };
    for (const Case& c :
         {Case{"empty", flstd::ByteArrayTuple{}},
          Case{"one byte", flstd::ConvertStringToByteArrayTuple("\x01", 0)},
          Case{"truncated",
               flstd::ByteArrayWrapper(whole.GetData(), whole.GetLength() - 1).ToByteArrayTuple()},
          Case{"parameter longer than the bytes",
               flstd::ConvertStringToByteArrayTuple(std::string("\x01\x01\x01\xFF\x00\x00\x00", 7), 0)},
          Case{"property not UTF-8", CommandBytes(notUtf8)}}) {
        EXPECT_EQ(DeviceProperty::FromBytes(c.bytes), nullptr) << c.name;
    }
}

}  // namespace
