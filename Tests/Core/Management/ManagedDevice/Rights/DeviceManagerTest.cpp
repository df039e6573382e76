#include <gtest/gtest.h>

#include <boost/uuid/nil_generator.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Management/ManagedDevice/Rights/DeviceManager.h"

namespace {

using flmd::proto::common::Manager;
using MDv2::DeviceManager;

flstd::ByteArrayTuple ToTuple(const std::string& bytes) {
    return flstd::ConvertStringToByteArrayTuple(bytes, 0);
}

std::string Serialized(const Manager& message) {
    std::string bytes;
    EXPECT_TRUE(message.SerializeToString(&bytes));
    return bytes;
}

std::unique_ptr<DeviceManager> ManagerWithRights(const std::vector<std::string>& rights) {
    Manager message;
    for (const std::string& right : rights) message.add_rights(right);
    return DeviceManager::FromBytes(ToTuple(Serialized(message)));
}

struct RightsCase {
    const char* name;
    std::vector<std::string> rights;
    std::vector<std::string> granted;
    std::vector<std::string> refused;
    std::vector<std::string> writtenBack;
    std::vector<std::string> manageable = {};
    std::vector<std::string> notManageable = {};
};

class DeviceManagerRightsTest : public testing::TestWithParam<RightsCase> {};

TEST_P(DeviceManagerRightsTest, GrantsAndWritesBack) {
    const RightsCase& c = GetParam();
    const auto manager = ManagerWithRights(c.rights);
    ASSERT_NE(manager, nullptr);
    for (const std::string& path : c.granted)
        EXPECT_TRUE(manager->HasRight(path)) << "granted: \"" << path << '"';
    for (const std::string& path : c.refused)
        EXPECT_FALSE(manager->HasRight(path)) << "refused: \"" << path << '"';
    for (const std::string& path : c.manageable) EXPECT_TRUE(manager->CanManageRight(path)) << path;
    for (const std::string& path : c.notManageable) EXPECT_FALSE(manager->CanManageRight(path)) << path;
    EXPECT_EQ(manager->GetRights(), c.writtenBack);

    // What is written back grants the same again.
    const auto reread = ManagerWithRights(manager->GetRights());
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetRights(), c.writtenBack);
    for (const std::string& path : c.granted) EXPECT_TRUE(reread->HasRight(path)) << path;
    for (const std::string& path : c.refused) EXPECT_FALSE(reread->HasRight(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceManagerRightsTest,
    testing::Values(
        RightsCase{"ControlRight",
                   {"control/zuverazozu"},
                   {"control/zuverazozu", "control/zuverazozu/x", "control"},
                   {"control/other", "", "/control/zuverazozu", "zuverazozu"},
                   {"control/zuverazozu"}},
        RightsCase{
            "ControlAll", {"control/*"}, {"control/anything/below", "control"}, {"other"}, {"control/*"}},
        RightsCase{"All", {"*"}, {"a/b", "control", "rightsmanagement"}, {"rightsmanagement/manager"}, {"*"}},
        RightsCase{"ScopeThenLonger",
                   {"property", "property/abc"},
                   {"property/abc", "property/abc/x", "property"},
                   {"property/xyz"},
                   {"property/abc"}},
        RightsCase{"LongerThenScope",
                   {"property/abc", "property"},
                   {"property/abc", "property"},
                   {"property/xyz"},
                   {"property/abc"}},
        RightsCase{"ManageRight",
                   {"rightsmanagement/manager/add"},
                   {"rightsmanagement/manager/add", "rightsmanagement/manager", "rightsmanagement"},
                   {"manager/add", "rightsmanagement/manager/remove"},
                   {"rightsmanagement/manager/add"},
                   {"manager/add", "manager"},
                   {"manager/remove", "rightsmanagement/manager/add"}},
        RightsCase{"RightsTreeBeforeManagementTree",
                   {"rightsmanagement/*", "control/zuverazozu"},
                   {"rightsmanagement/anything", "control/zuverazozu"},
                   {"anything"},
                   {"control/zuverazozu", "rightsmanagement/*"},
                   {"anything/below"}},
        RightsCase{"KeyOrder", {"c/*", "b/x", "a"}, {"a/y", "b/x", "c/z"}, {"b/y"}, {"a", "b/x", "c/*"}},
        RightsCase{"AllEndsThePath", {"a/*/b"}, {"a/c"}, {"b"}, {"a/*"}},
        RightsCase{"ManagementScopeAloneAddsNothing", {"rightsmanagement"}, {"rightsmanagement"}, {"x"}, {}},
        // Empty components are kept apart from missing ones, also when written back: "/x" is not "x", and
        // "/*" must not come back as "*".
        RightsCase{"EmptyComponents", {"/x", "a//b"}, {"/x", "a//b"}, {"x", "a/b"}, {"/x", "a//b"}},
        RightsCase{"EmptyFirstComponentAll", {"/*"}, {"/x"}, {"x", "control"}, {"/*"}}),
    [](const testing::TestParamInfo<RightsCase>& info) { return std::string(info.param.name); });

TEST(DeviceManagerTest, ComponentListsAreUsedUnchanged) {
    const auto manager = ManagerWithRights({"control/zuverazozu", "rightsmanagement/manager"});
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->HasRight(std::vector<std::string>{"control", "zuverazozu"}));
    EXPECT_FALSE(manager->HasRight(std::vector<std::string>{"control/zuverazozu"}));
    EXPECT_TRUE(manager->HasRight(std::vector<std::string>{"rightsmanagement", "manager"}));
    // An empty list names no right.
    EXPECT_FALSE(manager->HasRight(std::vector<std::string>{}));
    EXPECT_TRUE(manager->CanManageRight(std::vector<std::string>{"manager"}));
    EXPECT_TRUE(manager->CanManageRight(std::vector<std::string>{}));
}

TEST(DeviceManagerTest, RightsBitsGrantNothing) {
    Manager message;
    message.set_rightsbits(std::string("\xFF\xFF", 2));
    const auto manager = DeviceManager::FromBytes(ToTuple(Serialized(message)));
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->GetRights().empty());
    EXPECT_FALSE(manager->HasRight("control/zuverazozu"));
    EXPECT_FALSE(manager->HasRight("x"));
}

TEST(DeviceManagerTest, RightsFromBitsReadsLeastSignificantBitFirst) {
    const std::vector<std::string_view> names = {"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9"};
    // Byte 0 = 0x05: bits 0 and 2; byte 1 = 0x81: bit 8, and bit 15, which lies past the table.
    EXPECT_EQ(DeviceManager::RightsFromBits(std::string("\x05\x81", 2), names),
              (std::vector<std::string>{"n0", "n2", "n8"}));
    EXPECT_TRUE(DeviceManager::RightsFromBits("", names).empty());
    EXPECT_TRUE(DeviceManager::RightsFromBits("\xFF", {}).empty());
}

TEST(DeviceManagerTest, SerializeLeavesRightsBitsOutAndListsRightsInKeyOrder) {
    Manager message;
    message.set_managerid("6f9619ff-8b86-d011-b42d-00c04fc964ff");
    message.set_keythumbprint(std::string("\x01\x02\x00\x03", 4));
    message.set_keythumbprinttype(static_cast<flmd::proto::common::KeyThumbprintType>(7));
    message.set_rightsbits("\x01");
    message.add_rights("z/1");
    message.add_rights("a");
    const std::string received = Serialized(message);
    const auto manager = DeviceManager::FromBytes(ToTuple(received));
    ASSERT_NE(manager, nullptr);

    const std::vector<uint8_t> bytes = flstd::CopyByteArrayTupleToVector(manager->Serialize());
    Manager written;
    ASSERT_TRUE(written.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(written.managerid(), message.managerid());
    EXPECT_EQ(written.keythumbprint(), message.keythumbprint());
    EXPECT_EQ(static_cast<int>(written.keythumbprinttype()), 7);
    EXPECT_TRUE(written.rightsbits().empty());
    EXPECT_EQ(std::vector<std::string>(written.rights().begin(), written.rights().end()),
              (std::vector<std::string>{"a", "z/1"}));

    // The hash is over the message as received, rightsBits and the received order included.
    flencrypt::CryptoHashSHA2_256 expected;
    expected.UpdateString(received);
    const flstd::ByteArrayTuple hash = manager->GetHash();
    EXPECT_EQ(hash.first, 32U);
    EXPECT_EQ(flstd::CopyByteArrayTupleToVector(hash),
              flstd::CopyByteArrayTupleToVector(expected.FinalShared()));
    flencrypt::CryptoHashSHA2_256 ofWritten;
    ofWritten.Update(bytes.data(), bytes.size());
    EXPECT_NE(flstd::CopyByteArrayTupleToVector(hash),
              flstd::CopyByteArrayTupleToVector(ofWritten.FinalShared()));
}

TEST(DeviceManagerTest, IdentityAndThumbprint) {
    struct IdCase {
        std::string managerId;
        boost::uuids::uuid expected;
    };
    const boost::uuids::uuid uuid = UuidFromString("6f9619ff-8b86-d011-b42d-00c04fc964ff");
    ASSERT_NE(uuid, boost::uuids::nil_uuid());
    for (const IdCase& c :
         {IdCase{"6f9619ff-8b86-d011-b42d-00c04fc964ff", uuid},
          IdCase{"{6f9619ff-8b86-d011-b42d-00c04fc964ff}", uuid}, IdCase{"", boost::uuids::nil_uuid()},
          IdCase{"not a uuid", boost::uuids::nil_uuid()}}) {
        Manager message;
        message.set_managerid(c.managerId);
        message.set_keythumbprint("thumb");
        const auto manager = DeviceManager::FromBytes(ToTuple(Serialized(message)));
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetId(), c.expected) << c.managerId;
        const MDv2::KeyThumbprint thumbprint = manager->GetKeyThumbprint();
        EXPECT_EQ(thumbprint.type, flmd::proto::common::SHA256);
        const std::vector<uint8_t> thumb = flstd::CopyByteArrayTupleToVector(thumbprint.thumbprint);
        EXPECT_EQ(std::string(thumb.begin(), thumb.end()), "thumb");
    }
}

TEST(DeviceManagerTest, BytesThatAreNoManagerGiveNull) {
    EXPECT_EQ(DeviceManager::FromBytes(ToTuple(std::string("\x0A\x02\xC3\x28", 4))), nullptr);
    EXPECT_EQ(DeviceManager::FromBytes(ToTuple(std::string("\x0A\x05\x61", 3))), nullptr);

    // Zero bytes are a manager with every field empty.
    const auto empty = DeviceManager::FromBytes(flstd::ByteArrayTuple{});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetId(), boost::uuids::nil_uuid());
    EXPECT_TRUE(empty->GetRights().empty());
    EXPECT_EQ(empty->GetHash().first, 32U);
}

TEST(DeviceManagerTest, DeepPathsNeedNoDeepStack) {
    std::string path = "a";
    for (int i = 0; i < 200000; ++i) path += "/a";
    const auto manager = ManagerWithRights({path, path + "/*"});
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->HasRight(path + "/b"));
    EXPECT_FALSE(manager->HasRight("b"));
    EXPECT_EQ(manager->GetRights(), std::vector<std::string>{path + "/*"});
}

}  // namespace
