#include "Core/Management/MacHelpers/PrivilegedHelper/UnixSocketHelperClient.h"

#include <array>
#include <boost/format.hpp>
#include <mutex>
#include <system_error>
#include <utility>

#include "Core/Helper/Logging/ROVovaduz.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Platform/System/Paths.h"

namespace flmachelpers {
namespace {

std::mutex g_mutex;
std::optional<uint32_t> g_trustedUidForTests;

uint32_t TrustedUid() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_trustedUidForTests.value_or(UnixSocketHelperClient::kRootUid);
}

void LogError(const std::string& text) { ROVovaduz::sharedInstance().logErrorMessage(text); }

}  // namespace

std::string UnixSocketHelperClient::SocketPath(const std::string& jobLabel) {
    if (jobLabel.empty() || jobLabel == "." || jobLabel == ".." ||
        jobLabel.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        return {};
    }
    return flplatform::Paths::MachineConfigurationDirectory() + "/" + jobLabel + ".socket";
}

std::shared_ptr<UnixSocketHelperClient> UnixSocketHelperClient::Connect(const std::string& jobLabel) {
    const std::string path = SocketPath(jobLabel);
    if (path.empty()) {
        LogError("UnixSocketHelperClient: the job label \"" + jobLabel + "\" names no socket");
        return nullptr;
    }
    return ConnectToPath(path, TrustedUid());
}

std::shared_ptr<UnixSocketHelperClient> UnixSocketHelperClient::ConnectToPath(const std::string& path,
                                                                              uint32_t trustedUid) {
    std::error_code error;
    auto socket = flplatform::UnixStreamSocket::Connect(path, error);
    if (!socket) return nullptr;  // no helper is listening: the usual case before installation
    const std::optional<uint32_t> peer = socket->PeerUid();
    if (!peer || *peer != trustedUid) {
        LogError(
            (boost::format("UnixSocketHelperClient: refused the helper at %1%: it runs as uid %2%, not %3%") %
             path % (peer ? std::to_string(*peer) : std::string("unknown")) % trustedUid)
                .str());
        return nullptr;
    }
    return std::make_shared<UnixSocketHelperClient>(std::move(socket));
}

void UnixSocketHelperClient::SetTrustedUidForTests(std::optional<uint32_t> uid) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_trustedUidForTests = uid;
}

UnixSocketHelperClient::UnixSocketHelperClient(std::unique_ptr<flplatform::UnixStreamSocket> socket)
    : m_socket(std::move(socket)) {}

std::optional<Json::Value> UnixSocketHelperClient::Call(const Json::Value& request) {
    if (!m_socket) return std::nullopt;
    const std::string method = request["method"].asString();
    auto fail = [this, &method](const std::string& reason) -> std::optional<Json::Value> {
        LogError("UnixSocketHelperClient: " + method + " failed: " + reason);
        m_socket.reset();
        return std::nullopt;
    };

    const std::string body = JsonHelper::WriteToString(request);
    if (body.size() > kMaxMessageSize) return fail("request too large");
    std::error_code error;
    if (!m_socket->SendFrame(body, kMaxMessageSize, error)) return fail(error.message());
    const std::optional<std::string> answerText = m_socket->ReceiveFrame(kMaxMessageSize, error);
    if (!answerText) {
        return fail(error == std::errc::message_size ? "answer is too large" : error.message());
    }

    Json::Value answer;
    std::string reason;
    if (!JsonHelper::ReadFromString(*answerText, answer, &reason)) return fail("malformed answer: " + reason);
    if (!answer.isObject() || !answer.isMember("result")) return fail("answer without result");
    return answer["result"];
}

std::optional<std::string> UnixSocketHelperClient::version() {
    Json::Value request(Json::objectValue);
    request["method"] = "version";
    const auto result = Call(request);
    if (!result || !result->isString()) return std::nullopt;
    return result->asString();
}

bool UnixSocketHelperClient::needsUpdate(const std::string& bundleUrl, const std::string& helperName) {
    Json::Value request(Json::objectValue);
    request["method"] = "needsUpdate:helperName:";
    request["bundleURL"] = bundleUrl;
    request["helperName"] = helperName;
    const auto result = Call(request);
    // Without a clear NO the helper is replaced.
    return !(result && result->isBool() && !result->asBool());
}

bool UnixSocketHelperClient::runWithArguments(const HelperArguments& arguments,
                                              const std::string& helperName) {
    Json::Value request(Json::objectValue);
    request["method"] = "runWithArguments:helperName:";
    request["arguments"] = arguments.encodeValue();
    request["helperName"] = helperName;
    const auto result = Call(request);
    return result && result->isBool() && result->asBool();
}

void UnixSocketHelperClient::terminate() {
    Json::Value request(Json::objectValue);
    request["method"] = "terminate";
    Call(request);
}

}  // namespace flmachelpers
