#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Management/MacHelpers/LoginRight/AuthorizationPluginHelper.h"
#include "Platform/Authorization/IAuthorizationRightsStore.h"
#include "Platform/Authorization/InMemoryAuthorizationRightsStore.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flmachelpers::AuthorizationPluginHelper;
using flplatform::IAuthorizationRightsStore;
using flplatform::InMemoryAuthorizationRightsStore;

constexpr const char* kRight = "system.login.console";
constexpr const char* kEntry = "FerrolinkAuthPlugin:start";

Json::Value List(const std::vector<std::string>& items) {
    Json::Value list(Json::arrayValue);
    for (const std::string& item : items) list.append(item);
    return list;
}

Json::Value Definition(const std::vector<std::string>& mechanisms,
                       const char* rightClass = "evaluate-mechanisms") {
    Json::Value definition(Json::objectValue);
    if (rightClass != nullptr) definition["class"] = rightClass;
    definition["mechanisms"] = List(mechanisms);
    definition["shared"] = true;  // other keys are kept as they are
    return definition;
}

class AuthorizationPluginHelperTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        IAuthorizationRightsStore::SetCurrentForTests(m_store);
    }
    void TearDown() override {
        IAuthorizationRightsStore::SetCurrentForTests(nullptr);
        CoreRuntime::TearDown();
    }

    std::shared_ptr<InMemoryAuthorizationRightsStore> m_store =
        std::make_shared<InMemoryAuthorizationRightsStore>();
};

enum class Change { Add, Remove };

struct ChangeCase {
    const char* name;
    Change change;
    std::vector<std::string> before;
    // Empty: the right stays as it was and is not written.
    std::optional<std::vector<std::string>> after;
};

class MechanismChangeTest : public AuthorizationPluginHelperTest,
                            public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(MechanismChangeTest, ChangesTheLoginRightAsExpected) {
    const ChangeCase& c = GetParam();
    m_store->PutRight(kRight, Definition(c.before));
    if (c.change == Change::Add) {
        AuthorizationPluginHelper::addAuthPluginMechanism();
    } else {
        AuthorizationPluginHelper::removeAuthPluginMechanism();
    }
    const Json::Value expected = Definition(c.after.value_or(c.before));
    EXPECT_EQ(m_store->Right(kRight), expected);
    EXPECT_EQ(m_store->WriteCount(), c.after ? 1 : 0);
    EXPECT_EQ(m_store->OpenAuthorizations(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MechanismChangeTest,
    ::testing::Values(
        ChangeCase{"AddBeforeTheLoginMechanism",
                   Change::Add,
                   {"a", "loginwindow:login", "b"},
                   std::vector<std::string>{"a", kEntry, "loginwindow:login", "b"}},
        ChangeCase{"AddBeforeTheFirstOfSeveralAnchors",
                   Change::Add,
                   {"loginwindow:loginX", "loginwindow:login"},
                   std::vector<std::string>{kEntry, "loginwindow:loginX", "loginwindow:login"}},
        ChangeCase{
            "AddWhenPresentChangesNothing", Change::Add, {"a", kEntry, "loginwindow:login"}, std::nullopt},
        ChangeCase{"AddWithoutAnchorChangesNothing", Change::Add, {"a", "loginwindow:done"}, std::nullopt},
        ChangeCase{"AnchorMustBeAPrefixNotASubstring", Change::Add, {"x:loginwindow:login"}, std::nullopt},
        ChangeCase{"RemoveDropsEveryOccurrence",
                   Change::Remove,
                   {kEntry, "a", kEntry, "loginwindow:login", kEntry},
                   std::vector<std::string>{"a", "loginwindow:login"}},
        ChangeCase{
            "RemoveWhenAbsentChangesNothing", Change::Remove, {"a", "loginwindow:login"}, std::nullopt}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

struct StatusCase {
    const char* name;
    Json::Value definition;
    int32_t status;
};

class RightStatusTest : public AuthorizationPluginHelperTest,
                        public ::testing::WithParamInterface<StatusCase> {};

TEST_P(RightStatusTest, MalformedRightsAreReportedAndNeverChanged) {
    const StatusCase& c = GetParam();
    m_store->PutRight(kRight, c.definition);
    Json::Value rights("untouched");
    Json::Value mechanisms("untouched");
    EXPECT_EQ(AuthorizationPluginHelper::rightsWithRightsDictionary(&rights, &mechanisms), c.status);
    EXPECT_EQ(rights, Json::Value("untouched"));
    EXPECT_EQ(mechanisms, Json::Value("untouched"));

    AuthorizationPluginHelper::addAuthPluginMechanism();
    AuthorizationPluginHelper::removeAuthPluginMechanism();
    EXPECT_EQ(m_store->WriteCount(), 0);
    EXPECT_EQ(m_store->Right(kRight), c.definition);
    EXPECT_TRUE(AuthorizationPluginHelper::shouldAuthPluginBeAddedToDatabase());
    EXPECT_FALSE(AuthorizationPluginHelper::shouldAuthPluginBeRemovedFromDisk());
}

Json::Value WithClass(const Json::Value& rightClass) {
    Json::Value definition = Definition({kEntry, "loginwindow:login"});
    definition["class"] = rightClass;
    return definition;
}

Json::Value WithoutKey(const char* key) {
    Json::Value definition = Definition({kEntry, "loginwindow:login"});
    definition.removeMember(key);
    return definition;
}

Json::Value WithMechanisms(const Json::Value& mechanisms) {
    Json::Value definition = Definition({});
    definition["mechanisms"] = mechanisms;
    return definition;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RightStatusTest,
    ::testing::Values(StatusCase{"OtherClass", WithClass("other"), -60008},
                      StatusCase{"MissingClass", WithoutKey("class"), -4960},
                      StatusCase{"EmptyClass", WithClass(""), -4960},
                      StatusCase{"ClassNotText", WithClass(7), -4960},
                      StatusCase{"MissingMechanisms", WithoutKey("mechanisms"), -4960},
                      StatusCase{"MechanismsNotAList", WithMechanisms(kEntry), -4960},
                      StatusCase{"DefinitionNotADictionary", Json::Value(Json::arrayValue), -4960}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(AuthorizationPluginHelperTest, ReadsTheRightAndAnswersTheQuestions) {
    const Json::Value definition = Definition({"a", kEntry, "loginwindow:login"});
    m_store->PutRight(kRight, definition);
    Json::Value rights;
    Json::Value mechanisms;
    EXPECT_EQ(AuthorizationPluginHelper::rightsWithRightsDictionary(&rights, &mechanisms), 0);
    EXPECT_EQ(rights, definition);
    EXPECT_EQ(mechanisms, List({"a", kEntry, "loginwindow:login"}));
    EXPECT_EQ(AuthorizationPluginHelper::rightsWithRightsDictionary(nullptr, nullptr), 0);
    EXPECT_FALSE(AuthorizationPluginHelper::shouldAuthPluginBeAddedToDatabase());
    EXPECT_FALSE(AuthorizationPluginHelper::shouldAuthPluginBeRemovedFromDisk());

    m_store->PutRight(kRight, Definition({"a", "loginwindow:login"}));
    EXPECT_TRUE(AuthorizationPluginHelper::shouldAuthPluginBeAddedToDatabase());
    EXPECT_TRUE(AuthorizationPluginHelper::shouldAuthPluginBeRemovedFromDisk());
}

TEST_F(AuthorizationPluginHelperTest, ADatabaseReadFailureIsPassedOn) {
    m_store->SetReadStatus(-60005);
    EXPECT_EQ(AuthorizationPluginHelper::rightsWithRightsDictionary(nullptr, nullptr), -60005);
    m_store->SetReadStatus(0);
    // A right that was never defined reads with the database's own status.
    EXPECT_EQ(AuthorizationPluginHelper::rightsWithRightsDictionary(nullptr, nullptr),
              InMemoryAuthorizationRightsStore::kRightNotFound);
}

TEST_F(AuthorizationPluginHelperTest, AMissingPluginBundleStopsAddingButNotRemoving) {
    fltest::LogCapture log;
    m_store->SetPluginBundleExists(false);
    m_store->PutRight(kRight, Definition({"a", "loginwindow:login"}));
    AuthorizationPluginHelper::addAuthPluginMechanism();
    EXPECT_EQ(m_store->WriteCount(), 0);
    EXPECT_EQ(m_store->LastBundlePath(), "/Library/Security/SecurityAgentPlugins/FerrolinkAuthPlugin.bundle");
    EXPECT_TRUE(log.Contains(L"FerrolinkAuthPlugin couldn't be located!"));

    m_store->PutRight(kRight, Definition({kEntry, "a", "loginwindow:login"}));
    AuthorizationPluginHelper::removeAuthPluginMechanism();
    EXPECT_EQ(m_store->Right(kRight), Definition({"a", "loginwindow:login"}));
}

TEST_F(AuthorizationPluginHelperTest, AFailedWriteIsLoggedAndAFailedAuthorizationChangesNothing) {
    fltest::LogCapture log;
    m_store->PutRight(kRight, Definition({"loginwindow:login"}));
    m_store->SetWriteStatus(-60005);
    AuthorizationPluginHelper::addAuthPluginMechanism();
    EXPECT_TRUE(
        log.Contains(L"The rights entry system.login.console couldn't be written back (error:-60005)"));
    EXPECT_EQ(m_store->Right(kRight), Definition({"loginwindow:login"}));

    m_store->SetWriteStatus(0);
    m_store->SetCreateStatus(-60008);
    AuthorizationPluginHelper::addAuthPluginMechanism();
    EXPECT_EQ(m_store->WriteCount(), 0);
}

TEST_F(AuthorizationPluginHelperTest, TheSystemStoreWithoutDatabaseAsksToAddAndWritesNothing) {
    IAuthorizationRightsStore::SetCurrentForTests(nullptr);
    EXPECT_EQ(AuthorizationPluginHelper::rightsWithRightsDictionary(nullptr, nullptr), -1);
    EXPECT_TRUE(AuthorizationPluginHelper::shouldAuthPluginBeAddedToDatabase());
    EXPECT_FALSE(AuthorizationPluginHelper::shouldAuthPluginBeRemovedFromDisk());
    flmachelpers::RemoveAuthPluginMechanism();  // nothing to read, nothing written
}

TEST(AuthorizationPluginHelperArrays, InsertAndRemoveWorkOnCopies) {
    const Json::Value list = List({"a", "loginwindow:login", "b"});
    EXPECT_EQ(AuthorizationPluginHelper::authPluginMechanismEntry(), kEntry);
    EXPECT_EQ(AuthorizationPluginHelper::addMechanismString("n", list, "b"),
              List({"a", "loginwindow:login", "n", "b"}));
    EXPECT_EQ(AuthorizationPluginHelper::addMechanismString("n", list, "c"), std::nullopt);
    EXPECT_EQ(AuthorizationPluginHelper::removeMechanismString("a", list), List({"loginwindow:login", "b"}));
    EXPECT_EQ(AuthorizationPluginHelper::removeMechanismString("c", list), std::nullopt);
    EXPECT_EQ(list, List({"a", "loginwindow:login", "b"}));
}

}  // namespace
