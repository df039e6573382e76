// GET through HttpWrapper on the shared I/O service, against the loopback HTTP peer.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Core/Http/Sinks/HttpWrapper.h"
#include "Peers/HttpTestServer.h"
#include "Support/CoreRuntime.h"
#include "WaitFor.h"

namespace {

using flhttp::HttpWrapper;
using flhttp::HttpWrapperTransferResult;
using fltest::peers::HttpTestResponse;
using fltest::peers::HttpTestServer;

struct Finished {
    HttpWrapperTransferResult result = HttpWrapperTransferResult::Failed;
    uint64_t size = 0;
    int code = 0;
    std::wstring errorText;
};

struct Chunk {
    int code = 0;
    std::string bytes;
    std::string contentType;
};

// Sets a flag when destroyed; put into a callback it tells when the request let go of the callback.
class ReleaseFlag {
public:
    explicit ReleaseFlag(std::shared_ptr<std::atomic<bool>> released) : m_released(std::move(released)) {}
    ~ReleaseFlag() { *m_released = true; }

private:
    std::shared_ptr<std::atomic<bool>> m_released;
};

class HttpWrapperTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_wrapper = std::make_shared<HttpWrapper>(
            flasyncwrapper::GetGlobalIOService(),
            flhttp::InitRequestParametersForDownload(false, false, std::nullopt));
    }
    void TearDown() override {
        m_wrapper.reset();
        fltest::CoreRuntime::TearDown();
    }

    HttpTestServer m_server;
    std::shared_ptr<HttpWrapper> m_wrapper;
};

TEST_F(HttpWrapperTest, GetReportsDataWithContentTypeAndTheResult) {
    HttpTestResponse answer = HttpTestResponse::Ok("hello body", "text/html");
    answer.headers.emplace_back("Content-Type", "text/second");
    m_server.Route("/page", answer);

    std::mutex mutex;
    std::vector<Chunk> chunks;
    std::vector<std::pair<int, std::pair<std::string, std::string>>> headers;
    std::promise<Finished> finished;
    m_wrapper->Get(
        m_server.Url("/page"),
        [&](int code, const flstd::ByteArrayTuple& data, const std::string& contentType) {
            std::lock_guard<std::mutex> lock(mutex);
            chunks.push_back({code, std::string(reinterpret_cast<const char*>(data.second.get()), data.first),
                              contentType});
        },
        [&](HttpWrapperTransferResult result, uint64_t size, int code, const std::wstring& errorText) {
            finished.set_value({result, size, code, errorText});
        },
        10, {{"X-Asked", "yes"}},
        [&](int code, const std::pair<std::string, std::string>& header) {
            std::lock_guard<std::mutex> lock(mutex);
            headers.emplace_back(code, header);
        });

    auto future = finished.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const Finished result = future.get();
    EXPECT_EQ(result.result, HttpWrapperTransferResult::Succeeded);
    EXPECT_EQ(result.size, std::string("hello body").size());
    EXPECT_EQ(result.code, 200);
    EXPECT_EQ(result.errorText, L"");

    std::lock_guard<std::mutex> lock(mutex);
    std::string body;
    for (const Chunk& chunk : chunks) {
        EXPECT_EQ(chunk.code, 200);
        EXPECT_EQ(chunk.contentType, "text/html");
        body += chunk.bytes;
    }
    EXPECT_EQ(body, "hello body");
    bool sawSecondType = false;
    for (const auto& [code, header] : headers) {
        EXPECT_EQ(code, 200);
        if (header.second == "text/second") sawSecondType = true;
    }
    EXPECT_TRUE(sawSecondType);

    const auto request = m_server.LastRequestFor("/page");
    ASSERT_TRUE(request.has_value());
    bool sentHeader = false;
    for (const auto& [name, value] : request->headers) {
        if (name == "X-Asked" && value == "yes") sentHeader = true;
    }
    EXPECT_TRUE(sentHeader);
}

TEST_F(HttpWrapperTest, ErrorStatusSucceedsAndTransportFailureFails) {
    m_server.Route("/missing", HttpTestResponse::Status(404, "nope"));
    m_server.Route("/reset", HttpTestResponse::Reset());

    struct Case {
        const char* path;
        HttpWrapperTransferResult result;
        int code;
        bool errorText;
    };
    const Case cases[] = {
        {"/missing", HttpWrapperTransferResult::Succeeded, 404, false},
        {"/reset", HttpWrapperTransferResult::Failed, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::promise<Finished> finished;
        m_wrapper->Get(
            m_server.Url(c.path), {},
            [&](HttpWrapperTransferResult result, uint64_t size, int code, const std::wstring& text) {
                finished.set_value({result, size, code, text});
            },
            10);
        auto future = finished.get_future();
        ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const Finished result = future.get();
        EXPECT_EQ(result.result, c.result);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(!result.errorText.empty(), c.errorText);
    }
}

TEST_F(HttpWrapperTest, ShutdownCancelsTheTransferWithoutAFinishedReport) {
    m_server.Route("/slow", HttpTestResponse::Slow(std::string(64, 's'), 1, std::chrono::milliseconds(200)));

    std::promise<void> firstChunk;
    std::once_flag once;
    std::atomic<bool> finishedCalled{false};
    auto released = std::make_shared<std::atomic<bool>>(false);
    auto flag = std::make_shared<ReleaseFlag>(released);
    m_wrapper->Get(
        m_server.Url("/slow"),
        [&](int, const flstd::ByteArrayTuple&, const std::string&) {
            std::call_once(once, [&] { firstChunk.set_value(); });
        },
        [&finishedCalled, flag](HttpWrapperTransferResult, uint64_t, int, const std::wstring&) {
            finishedCalled = true;
        },
        30);
    flag.reset();

    ASSERT_EQ(firstChunk.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    m_wrapper->Shutdown();
    // The request let go of its callbacks: it has ended.
    ASSERT_TRUE(fltest::WaitFor([&] { return released->load(); }));
    EXPECT_FALSE(finishedCalled);
}

}  // namespace
