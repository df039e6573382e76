#include "Application/PlatformServices/FLInstanceMessageListener.h"

#include <json/json.h>

#include <mutex>
#include <utility>

#include "Application/PlatformServices/FLAppleEventQuitHandler.h"
#include "Core/Helper/Logging/ROVovaduz.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Management/MacHelpers/DistributedNotificationCenter.h"
#include "Core/Management/MacHelpers/FLProcessLock.h"

namespace flapplication {
namespace {

std::mutex g_pathMutex;
std::string g_testPath;

void Refuse(const std::string& why) {
    ROVovaduz::sharedInstance().logWarningMessage("FLInstanceMessageListener::Deliver: " + why);
}

}  // namespace

std::string FLInstanceMessageListener::SocketPath() {
    {
        std::lock_guard lock(g_pathMutex);
        if (!g_testPath.empty()) return g_testPath;
    }
    return flplatform::InstanceMessageChannel::DefaultPath(flmachelpers::FLProcessLock::userLockPath());
}

void FLInstanceMessageListener::SetSocketPathForTests(const std::string& path) {
    std::lock_guard lock(g_pathMutex);
    g_testPath = path;
}

std::unique_ptr<FLInstanceMessageListener> FLInstanceMessageListener::Start(
    std::error_code& error, flplatform::InstanceMessageChannel::PeerCheck peerCheck) {
    std::unique_ptr<flplatform::InstanceMessageChannel> channel = flplatform::InstanceMessageChannel::Listen(
        SocketPath(), [](const std::string& message) { Deliver(message); }, error, std::move(peerCheck));
    if (!channel) return nullptr;
    return std::unique_ptr<FLInstanceMessageListener>(new FLInstanceMessageListener(std::move(channel)));
}

bool FLInstanceMessageListener::SendComeToForeground(const std::string& appName, std::error_code& error) {
    Json::Value message(Json::objectValue);
    message["notification"] = kComeToForegroundNotification;
    message[kComeToForegroundAppNameKey] = appName;
    return flplatform::InstanceMessageChannel::Send(SocketPath(), JsonHelper::WriteToString(message), error);
}

bool FLInstanceMessageListener::SendQuit(std::optional<uint32_t> reason, std::error_code& error) {
    Json::Value message(Json::objectValue);
    message["quit"] = reason ? Json::Value(*reason) : Json::Value();
    return flplatform::InstanceMessageChannel::Send(SocketPath(), JsonHelper::WriteToString(message), error);
}

bool FLInstanceMessageListener::Deliver(const std::string& text) {
    Json::Value message;
    if (!JsonHelper::ReadFromString(text, message) || !message.isObject()) {
        Refuse("not a JSON object");
        return false;
    }
    if (message.isMember("notification")) {
        const Json::Value& name = message["notification"];
        const Json::Value& appName = message[kComeToForegroundAppNameKey];
        if (!name.isString() || name.asString() != kComeToForegroundNotification ||
            !(appName.isNull() || appName.isString())) {
            Refuse("unknown notification");
            return false;
        }
        flmachelpers::DistributedNotificationCenter::defaultCenter().postNotification(
            name.asString(), appName.isString() ? appName.asString() : std::string());
        return true;
    }
    if (message.isMember("quit")) {
        const Json::Value& value = message["quit"];
        std::optional<uint32_t> reason;
        if (value.isUInt()) {
            reason = value.asUInt();
        } else if (!value.isNull()) {
            Refuse("quit reason is not a number");
            return false;
        }
        flshared::MainThreadCall::Post([reason] { FLAppleEventQuitHandler::DeliverQuitRequest(reason); });
        return true;
    }
    Refuse("unknown message");
    return false;
}

FLInstanceMessageListener::FLInstanceMessageListener(
    std::unique_ptr<flplatform::InstanceMessageChannel> channel)
    : m_channel(std::move(channel)) {}

}  // namespace flapplication
