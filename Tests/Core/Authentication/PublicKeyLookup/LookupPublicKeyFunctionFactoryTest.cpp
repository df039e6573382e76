#include <gtest/gtest.h>

#include <boost/uuid/string_generator.hpp>
#include <memory>
#include <optional>

#include "Core/Authentication/PublicKeyLookup/LookupPublicKeyFunctionFactory.h"
#include "Core/Settings/MockSettings.h"

namespace {

using flauthentication::AuthenticationPublicKey_Passive;
using flshared::LookupPublicKeyFunctionFactory;

class LookupPublicKeyFunctionFactoryTest : public ::testing::Test {
protected:
    void TearDown() override { LookupPublicKeyFunctionFactory::SetCreator(nullptr); }

    const boost::uuids::uuid manager =
        boost::uuids::string_generator()("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
};

TEST_F(LookupPublicKeyFunctionFactoryTest, WithoutACreatorEveryManagerIsRefusedOnce) {
    const auto lookup = LookupPublicKeyFunctionFactory::Create(nullptr, {});
    int answers = 0;
    std::optional<AuthenticationPublicKey_Passive::PublicKeyLookupResult> answer;
    lookup(manager, [&](const AuthenticationPublicKey_Passive::PublicKeyLookupResult& result) {
        ++answers;
        answer = result;
    });
    EXPECT_EQ(1, answers);
    ASSERT_TRUE(answer);
    EXPECT_EQ(1u, answer->status);
    EXPECT_EQ(nullptr, answer->publicKey);
}

TEST_F(LookupPublicKeyFunctionFactoryTest, TheInstalledCreatorGetsTheSettingsAndMakesTheLookup) {
    std::weak_ptr<flsettings::ISettings> seen;
    boost::uuids::uuid asked{};
    LookupPublicKeyFunctionFactory::SetCreator([&](std::shared_ptr<flinterprocessbase::IInterProcessBase>,
                                                   std::weak_ptr<flsettings::ISettings> settings) {
        seen = settings;
        return flshared::PublicKeyLookupFunction(
            [&](const boost::uuids::uuid& id, const flshared::PublicKeyLookupCallback& callback) {
                asked = id;
                callback({0, nullptr});
            });
    });
    const std::shared_ptr<flsettings::ISettings> settings = std::make_shared<fltest::MockSettings>();
    const auto lookup = LookupPublicKeyFunctionFactory::Create(nullptr, settings);
    uint32_t status = 1;
    lookup(manager, [&](const AuthenticationPublicKey_Passive::PublicKeyLookupResult& result) {
        status = result.status;
    });
    EXPECT_EQ(settings, seen.lock());
    EXPECT_EQ(manager, asked);
    EXPECT_EQ(0u, status);
}

}  // namespace
