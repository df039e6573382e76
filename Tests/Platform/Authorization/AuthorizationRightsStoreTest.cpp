#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "Platform/Authorization/IAuthorizationRightsStore.h"
#include "Platform/Authorization/InMemoryAuthorizationRightsStore.h"
#include "Platform/Authorization/SystemAuthorizationRightsStore.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::IAuthorizationRightsStore;
using flplatform::InMemoryAuthorizationRightsStore;
using flplatform::SystemAuthorizationRightsStore;

TEST(SystemAuthorizationRightsStore, HasNoDatabaseAndChangesNothing) {
    SystemAuthorizationRightsStore store;
    Json::Value definition(Json::objectValue);
    definition["class"] = "evaluate-mechanisms";
    EXPECT_EQ(store.CreateAuthorization(), 0);
    EXPECT_EQ(store.SetRight("system.login.console", definition), -1);
    Json::Value read(Json::objectValue);
    read["left"] = "over";
    EXPECT_EQ(store.GetRight("system.login.console", read), -1);
    EXPECT_TRUE(read.isNull());
    store.FreeAuthorization();
}

TEST(SystemAuthorizationRightsStore, PluginBundleExistsLooksAtTheFileSystem) {
    fltest::TemporaryDirectory folder;
    SystemAuthorizationRightsStore store;
    const std::string bundle = folder.Path() + "/Plugin.bundle";
    EXPECT_FALSE(store.PluginBundleExists(bundle));
    EXPECT_FALSE(store.PluginBundleExists(""));
    ASSERT_EQ(::mkdir(bundle.c_str(), 0755), 0);
    EXPECT_TRUE(store.PluginBundleExists(bundle));
}

TEST(IAuthorizationRightsStore, CurrentIsTheSystemStoreUnlessATestSetsOne) {
    EXPECT_NE(std::dynamic_pointer_cast<SystemAuthorizationRightsStore>(IAuthorizationRightsStore::Current()),
              nullptr);
    auto memory = std::make_shared<InMemoryAuthorizationRightsStore>();
    IAuthorizationRightsStore::SetCurrentForTests(memory);
    EXPECT_EQ(IAuthorizationRightsStore::Current(), memory);
    IAuthorizationRightsStore::SetCurrentForTests(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SystemAuthorizationRightsStore>(IAuthorizationRightsStore::Current()),
              nullptr);
}

}  // namespace
