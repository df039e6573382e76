#include "Peers/FakePrivilegedHelper.h"

#include <json/reader.h>
#include <json/writer.h>

#include <array>
#include <stdexcept>
#include <system_error>

namespace fltest {
namespace {

constexpr uint32_t kMaxMessage = 1024 * 1024;

bool ReadMessage(flplatform::UnixStreamSocket& connection, Json::Value& message) {
    std::array<unsigned char, 4> header{};
    std::error_code error;
    if (!connection.ReceiveExact(header.data(), header.size(), error)) return false;
    const uint32_t length =
        header[0] | header[1] << 8 | header[2] << 16 | static_cast<uint32_t>(header[3]) << 24;
    if (length > kMaxMessage) return false;
    std::string body(length, '\0');
    if (length > 0 && !connection.ReceiveExact(body.data(), length, error)) return false;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(body.data(), body.data() + body.size(), &message, &errors);
}

bool WriteMessage(flplatform::UnixStreamSocket& connection, const Json::Value& message) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    const std::string body = Json::writeString(builder, message);
    std::string framed(4, '\0');
    for (int i = 0; i < 4; ++i) framed[i] = static_cast<char>((body.size() >> (8 * i)) & 0xFF);
    framed += body;
    std::error_code error;
    return connection.SendAll(framed.data(), framed.size(), error);
}

}  // namespace

FakePrivilegedHelper::FakePrivilegedHelper(const std::string& socketPath) {
    std::error_code error;
    m_listener = flplatform::UnixStreamListener::Listen(socketPath, error);
    if (!m_listener)
        throw std::runtime_error("FakePrivilegedHelper: cannot listen at " + socketPath + ": " +
                                 error.message());
    m_thread = std::thread([this] { Serve(); });
}

FakePrivilegedHelper::~FakePrivilegedHelper() {
    m_stopping = true;
    m_listener->Stop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_current != nullptr) m_current->Shutdown();
    }
    m_thread.join();
}

void FakePrivilegedHelper::SetVersion(std::optional<std::string> version) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_version = std::move(version);
}

void FakePrivilegedHelper::SetNeedsUpdate(bool needsUpdate) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_needsUpdate = needsUpdate;
}

void FakePrivilegedHelper::SetRunResult(bool result) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_runResult = result;
}

void FakePrivilegedHelper::SetHangUpWithoutAnswer(bool hangUp) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hangUp = hangUp;
}

std::vector<FakePrivilegedHelper::Call> FakePrivilegedHelper::Calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<std::string> FakePrivilegedHelper::Methods() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> methods;
    for (const Call& call : m_calls) methods.push_back(call.method);
    return methods;
}

int FakePrivilegedHelper::Connections() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

void FakePrivilegedHelper::Serve() {
    while (!m_stopping) {
        std::unique_ptr<flplatform::UnixStreamSocket> connection = m_listener->Accept();
        if (!connection) return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
            ++m_connections;
            m_current = connection.get();
        }
        ServeConnection(*connection);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_current = nullptr;
    }
}

void FakePrivilegedHelper::ServeConnection(flplatform::UnixStreamSocket& connection) {
    Json::Value request;
    while (ReadMessage(connection, request)) {
        bool hangUp = false;
        Json::Value answer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_calls.push_back(Call{request.get("method", "").asString(), request});
            hangUp = m_hangUp;
        }
        if (hangUp) return;
        answer = Answer(request);
        if (!WriteMessage(connection, answer)) return;
    }
}

Json::Value FakePrivilegedHelper::Answer(const Json::Value& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string method = request.get("method", "").asString();
    Json::Value answer(Json::objectValue);
    if (method == "version") {
        answer["result"] = m_version ? Json::Value(*m_version) : Json::Value();
    } else if (method == "needsUpdate:helperName:") {
        answer["result"] = m_needsUpdate;
    } else if (method == "runWithArguments:helperName:") {
        answer["result"] = m_runResult;
    } else {
        answer["result"] = Json::Value();
    }
    return answer;
}

}  // namespace fltest
