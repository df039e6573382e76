#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Core/Authentication/Interface/LoginManager.h"
#include "Core/Authentication/Interface/LoginServer.h"
#include "Core/Authentication/Interface/RecordingLoginManager.h"

namespace {

using flshared::LoginManager;
using flshared::LoginServer;

class LoginManagerTest : public ::testing::Test {
protected:
    void TearDown() override { LoginManager::ResetForTests(); }
};

TEST_F(LoginManagerTest, TheProcessWideManagerIsTheInstalledOne) {
    EXPECT_EQ(LoginManager::GetInstance(), nullptr);
    fltest::CallLog log;
    auto manager = std::make_shared<fltest::RecordingLoginManager>(log);
    LoginManager::SetInstance(manager);
    EXPECT_EQ(LoginManager::GetInstance(), manager);

    EXPECT_FALSE(LoginManager::GetInstance()->IsStopped());
    manager->SetStopped(true);
    EXPECT_TRUE(LoginManager::GetInstance()->IsStopped());
    EXPECT_EQ(LoginManager::GetInstance()->GetLoginServer(3), nullptr);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"IsStopped", "IsStopped", "GetLoginServer(3)"}));

    LoginManager::SetInstance(nullptr);
    EXPECT_EQ(LoginManager::GetInstance(), nullptr);
}

TEST_F(LoginManagerTest, LoginServersBySession) {
    LoginManager manager;
    auto first = std::make_shared<LoginServer>(nullptr);
    auto second = std::make_shared<LoginServer>(nullptr);
    manager.SetLoginServer(1, first);
    manager.SetLoginServer(2, second);
    EXPECT_EQ(manager.GetLoginServer(1), first);
    EXPECT_EQ(manager.GetLoginServer(2), second);
    EXPECT_EQ(manager.GetLoginServer(3), nullptr);

    manager.SetLoginServer(1, second);
    EXPECT_EQ(manager.GetLoginServer(1), second);
    manager.SetLoginServer(1, nullptr);
    EXPECT_EQ(manager.GetLoginServer(1), nullptr);
    EXPECT_EQ(first->GetConnectParam(), nullptr);
}

}  // namespace
