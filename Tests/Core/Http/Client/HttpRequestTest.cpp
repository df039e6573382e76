// The request's life cycle on a real client and the shared I/O service, against loopback peers: header
// parsing, scripted answers, repeated starts, streamed bodies, retries on simulated time, refused options,
// Wait and CONNECT hand-over.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Client/HttpRequestImpl.h"
#include "Core/Http/Curl/CurlOptionObserver.h"
#include "Core/Http/Interface/Error.h"
#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/IHttpRequest.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Peers/ConnectTestProxy.h"
#include "Peers/HttpTestServer.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using boost::posix_time::milliseconds;
using boost::posix_time::seconds;
using flhttp::ErrorCode;
using flhttp::HttpRequestStatus;
using flhttp::IHttpRequest;
using flhttp::RequestReadResponse;
using fltest::peers::HttpTestResponse;
using fltest::peers::HttpTestServer;

// Guards every wait for a callback so that a fault fails the test instead of hanging it.
constexpr std::chrono::seconds kGuard(20);

// A loopback server that answers every request with the same raw bytes and closes the connection, for
// answers the scripted server does not write (interim blocks, folded header lines).
class RawAnswerPeer {
public:
    explicit RawAnswerPeer(std::string answer)
        : m_answer(std::move(answer)),
          m_acceptor(m_io, boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0)) {
        Accept();
        m_thread = std::thread([this] { m_io.run(); });
    }

    ~RawAnswerPeer() {
        boost::asio::post(m_io, [this] {
            boost::system::error_code ignored;
            m_acceptor.close(ignored);
            for (const auto& socket : m_sockets) socket->close(ignored);
        });
        m_thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_acceptor.local_endpoint().port()) + path;
    }

private:
    void Accept() {
        m_acceptor.async_accept(
            [this](const boost::system::error_code& error, boost::asio::ip::tcp::socket peer) {
                if (error) return;
                auto socket = std::make_shared<boost::asio::ip::tcp::socket>(std::move(peer));
                m_sockets.push_back(socket);
                auto request = std::make_shared<std::string>();
                boost::asio::async_read_until(
                    *socket, boost::asio::dynamic_buffer(*request), "\r\n\r\n",
                    [this, socket, request](const boost::system::error_code& readError, std::size_t) {
                        if (readError) return;
                        boost::asio::async_write(
                            *socket, boost::asio::buffer(m_answer),
                            [socket](const boost::system::error_code&, std::size_t) {
                                boost::system::error_code ignored;
                                socket->shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
                                socket->close(ignored);
                            });
                    });
                Accept();
            });
    }

    const std::string m_answer;
    boost::asio::io_context m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> m_sockets;
    std::thread m_thread;
};

// What one finished callback received.
struct Finish {
    bool canRetry = false;
    std::optional<flhttp::Error> error;
    HttpRequestStatus status = HttpRequestStatus::Inactive;
};

// Records everything a request reports. The callbacks run on the strand; the test thread reads through the
// accessors.
class Recorder {
public:
    // `askRetry` decides, per finished callback, whether to set the retry flag.
    flhttp::RequestCallbacks Callbacks(std::function<bool(const Finish&)> askRetry = {},
                                       std::shared_ptr<IHttpRequest>* request = nullptr) {
        flhttp::RequestCallbacks callbacks;
        callbacks.data = [this](boost::asio::const_buffer data) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_body.append(static_cast<const char*>(data.data()), data.size());
            if (m_events.empty() || m_events.back() != "data") m_events.push_back("data");
        };
        callbacks.headersComplete = [this] { Add("headers"); };
        callbacks.finished = [this, askRetry, request](bool canRetry, bool& retry,
                                                       const std::optional<flhttp::Error>& error) {
            Finish finish{canRetry, error,
                          request && *request ? (*request)->GetStatus() : HttpRequestStatus::Inactive};
            if (askRetry) retry = askRetry(finish);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finishes.push_back(finish);
            m_events.push_back("finished");
            m_changed.notify_all();
        };
        return callbacks;
    }

    // Waits for the nth finished callback (1-based) and returns it; empty after the guard time.
    std::optional<Finish> WaitFinished(std::size_t nth = 1) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_changed.wait_for(lock, kGuard, [&] { return m_finishes.size() >= nth; })) return std::nullopt;
        return m_finishes[nth - 1];
    }

    std::vector<Finish> Finishes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_finishes;
    }
    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    std::string Body() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_body;
    }

private:
    void Add(const std::string& event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_body;
    std::vector<std::string> m_events;
    std::vector<Finish> m_finishes;
};

class HttpRequestTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_strand = std::make_shared<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService());
        m_parameters = flhttp::InitRequestParametersForDownload(false, false, std::nullopt);
    }

    void TearDown() override {
        m_client.reset();
        // Deleting requests and the client is posted to the strand and may post further work.
        for (int round = 0; round < 4; ++round) Drain();
        fltest::CoreRuntime::TearDown();
    }

    flhttp::IHttpClient& Client() {
        if (!m_client) m_client = flhttp::IHttpClient::Create(m_strand, m_parameters);
        return *m_client;
    }

    std::shared_ptr<IHttpRequest> NewRequest(const std::optional<flhttp::TransferParameters>& transfer = {}) {
        return Client().CreateRequest(transfer);
    }

    // Runs the call on the strand and waits for it.
    void OnStrand(std::function<void()> call) {
        std::promise<void> done;
        m_strand->Post([&] {
            call();
            done.set_value();
        });
        ASSERT_EQ(done.get_future().wait_for(kGuard), std::future_status::ready);
    }

    // Everything already posted to the strand has run.
    void Drain() {
        OnStrand([] {});
    }

    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    flhttp::RequestParameters m_parameters;
    std::shared_ptr<flhttp::IHttpClient> m_client;
};

// ---------------------------------------------------------------------------------------------------------
// Header lines

TEST_F(HttpRequestTest, HeaderLinesAreParsedAbortedOrTakenAsStatusLines) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // lines fed first, all accepted
        std::string line;
        bool accepted;
        std::string logged;  // a line logged at 300, empty for none
        std::vector<std::string> remainingNames;
    };
    const std::vector<Case> cases = {
        {"folded line",
         {"X-A: 1\r\n"},
         " folded\r\n",
         false,
         "HttpRequestImpl::CurlHeaderCallback(): header folding not supported in header line: ' folded",
         {"X-A"}},
        {"tab folded line",
         {"X-A: 1\r\n"},
         "\tfolded\r\n",
         false,
         "HttpRequestImpl::CurlHeaderCallback(): header folding not supported in header line:",
         {"X-A"}},
        {"letters only",
         {},
         "abc",
         false,
         "HttpRequestImpl::CurlHeaderCallback(): invalid header line: 'abc'",
         {}},
        {"letters and line end", {"X-A: 1\r\n"}, "abc\r\n", true, "", {}},
        {"status line", {"X-A: 1\r\n"}, "HTTP/1.1 200 OK\r\n", true, "", {}},
        {"header", {"X-A: 1\r\n"}, "X-B:  two words \r\n", true, "", {"X-A", "X-B"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fltest::LogCapture log;
        const std::shared_ptr<IHttpRequest> request = NewRequest();
        auto* impl = dynamic_cast<flhttp::HttpRequestImpl*>(request.get());
        ASSERT_NE(impl, nullptr);
        std::size_t answer = 1;
        OnStrand([&] {
            for (const std::string& line : testCase.before) {
                ASSERT_EQ(impl->CurlHeaderCallback(line.data(), line.size()), line.size());
            }
            answer = impl->CurlHeaderCallback(testCase.line.data(), testCase.line.size());
        });
        EXPECT_EQ(answer, testCase.accepted ? testCase.line.size() : 0u);
        if (!testCase.logged.empty()) {
            EXPECT_TRUE(log.Contains(LogLevelError, flstd::Utf8ToWide(testCase.logged))) << log.Text();
        }
        std::vector<std::string> names;
        for (const auto& header : request->GetResponseHeaders()) names.push_back(header.first);
        EXPECT_EQ(names, testCase.remainingNames);
    }
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    auto* impl = dynamic_cast<flhttp::HttpRequestImpl*>(request.get());
    OnStrand([&] {
        const std::string line = "X-B:  two words \r\n";
        impl->CurlHeaderCallback(line.data(), line.size());
    });
    EXPECT_EQ(request->GetResponseHeader("x-b"), std::vector<std::string>{"two words"});
}

// ---------------------------------------------------------------------------------------------------------
// Scripted answers

TEST_F(HttpRequestTest, InterimBlockIsDiscardedAndTheLastCodeWins) {
    RawAnswerPeer peer(
        "HTTP/1.1 100 Continue\r\nX-First: 1\r\n\r\n"
        "HTTP/1.1 200 OK\r\nX-Second: 2\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Get(peer.Url("/interim"), recorder.Callbacks(), {});
    const std::optional<Finish> finish = recorder.WaitFinished();
    ASSERT_TRUE(finish);
    EXPECT_FALSE(finish->error) << *finish->error;
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Finished);
    EXPECT_EQ(request->GetResponseCode(), 200);
    EXPECT_TRUE(request->GetResponseHeader("X-First").empty());
    EXPECT_EQ(request->GetResponseHeader("X-Second"), std::vector<std::string>{"2"});
    EXPECT_EQ(recorder.Body(), "ok");
}

TEST_F(HttpRequestTest, FoldedHeaderFromThePeerFailsTheRequest) {
    RawAnswerPeer peer(
        "HTTP/1.1 200 OK\r\nX-A: 1\r\n folded\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    fltest::LogCapture log;
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Get(peer.Url("/folded"), recorder.Callbacks(), {});
    const std::optional<Finish> finish = recorder.WaitFinished();
    ASSERT_TRUE(finish);
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Failed);
    ASSERT_TRUE(finish->error);
    EXPECT_EQ(finish->error->Code(), ErrorCode::PermanentInternalError);
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"HttpRequestImpl::CurlHeaderCallback(): header folding not supported"));
    // The aborted header callback makes libcurl report a write error (23).
    const auto failed = log.LinesWith(L"HttpRequestImpl::CurlFinished(): curl request failed: ");
    ASSERT_FALSE(failed.empty()) << log.Text();
    EXPECT_NE(failed.front().find(" (23), "), std::string::npos) << failed.front();
}

TEST_F(HttpRequestTest, HttpStatusesFinishTheRequest) {
    HttpTestServer server;
    server.Route("/empty", HttpTestResponse::Status(204));
    server.Route("/missing", HttpTestResponse::Status(404, "no such thing"));

    // 204 without body: headers-complete runs once, just before finished.
    Recorder empty;
    const std::shared_ptr<IHttpRequest> first = NewRequest();
    first->Get(server.Url("/empty"), empty.Callbacks(), {});
    ASSERT_TRUE(empty.WaitFinished());
    EXPECT_EQ(empty.Events(), (std::vector<std::string>{"headers", "finished"}));
    EXPECT_EQ(first->GetResponseCode(), 204);
    EXPECT_EQ(first->GetStatus(), HttpRequestStatus::Finished);

    // 404 with a body: an HTTP error status is no failure.
    Recorder missing;
    const std::shared_ptr<IHttpRequest> second = NewRequest();
    second->Get(server.Url("/missing"), missing.Callbacks(), {});
    const std::optional<Finish> finish = missing.WaitFinished();
    ASSERT_TRUE(finish);
    EXPECT_FALSE(finish->error);
    EXPECT_EQ(second->GetStatus(), HttpRequestStatus::Finished);
    EXPECT_EQ(second->GetResponseCode(), 404);
    EXPECT_EQ(missing.Body(), "no such thing");
    EXPECT_EQ(missing.Events(), (std::vector<std::string>{"headers", "data", "finished"}));
}

TEST_F(HttpRequestTest, ResponseHeadersAreFoundWhateverTheirCase) {
    HttpTestServer server;
    HttpTestResponse response = HttpTestResponse::Ok("x");
    response.headers = {{"X-Multi", "first"}, {"x-multi", "second"}, {"X-Other", "o"}};
    server.Route("/headers", response);
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Get(server.Url("/headers"), recorder.Callbacks(), {});
    ASSERT_TRUE(recorder.WaitFinished());
    EXPECT_EQ(request->GetResponseHeader("X-MULTI"), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(request->GetResponseHeader("x-other"), std::vector<std::string>{"o"});
    EXPECT_TRUE(request->GetResponseHeader("X-Absent").empty());
    EXPECT_EQ(request->GetResponseHeaders().Find("Content-Length"), std::vector<std::string>{"1"});
}

// ---------------------------------------------------------------------------------------------------------
// Starting, cancelling and deleting

TEST_F(HttpRequestTest, SecondStartIsAnsweredAtOnceAndLeavesTheFirstAlone) {
    HttpTestServer server;
    server.Route("/slow", HttpTestResponse::Slow("abcdef", 2, std::chrono::milliseconds(50)));
    fltest::LogCapture log;
    Recorder first;
    Recorder second;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Get(server.Url("/slow"), first.Callbacks(), {});
    request->Get(server.Url("/slow"), second.Callbacks(), {});

    const std::optional<Finish> rejected = second.WaitFinished();
    ASSERT_TRUE(rejected);
    EXPECT_FALSE(rejected->canRetry);
    EXPECT_FALSE(rejected->error);
    EXPECT_EQ(second.Events(), std::vector<std::string>{"finished"});
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"HttpRequestImpl::Enqueue: request was already cancelled (or started "
                             L"more than once), status = Running"))
        << log.Text();

    const std::optional<Finish> finish = first.WaitFinished();
    ASSERT_TRUE(finish);
    EXPECT_FALSE(finish->error);
    EXPECT_EQ(first.Body(), "abcdef");
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Finished);
}

TEST_F(HttpRequestTest, StartAfterCancelIsRejected) {
    fltest::LogCapture log;
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Cancel();
    request->Get("http://127.0.0.1:1/never", recorder.Callbacks(), {});
    const std::optional<Finish> finish = recorder.WaitFinished();
    ASSERT_TRUE(finish);
    EXPECT_FALSE(finish->error);
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Cancelled);
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"HttpRequestImpl::Enqueue: request was already cancelled (or started "
                             L"more than once), status = Cancelled"))
        << log.Text();
    EXPECT_EQ(request->Wait(boost::posix_time::not_a_date_time), 1);
}

TEST_F(HttpRequestTest, CancelAfterTheEndChangesNothing) {
    HttpTestServer server;
    server.Route("/done", HttpTestResponse::Ok("done"));
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Get(server.Url("/done"), recorder.Callbacks(), {});
    ASSERT_TRUE(recorder.WaitFinished());
    request->Cancel();
    Drain();
    EXPECT_EQ(recorder.Finishes().size(), 1u);
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Finished);
    EXPECT_EQ(request->GetResponseCode(), 200);
}

TEST_F(HttpRequestTest, CancelWhileRunningReportsCancelled) {
    HttpTestServer server;
    server.Route("/slow", HttpTestResponse::Slow(std::string(64, 'x'), 1, std::chrono::milliseconds(100)));
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Get(server.Url("/slow"), recorder.Callbacks(), {});
    request->Cancel();
    const std::optional<Finish> finish = recorder.WaitFinished();
    ASSERT_TRUE(finish);
    ASSERT_TRUE(finish->error);
    EXPECT_EQ(*finish->error, flhttp::Error::RequestCancelled());
    EXPECT_FALSE(finish->canRetry);
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Cancelled);
}

TEST_F(HttpRequestTest, DroppingARunningRequestCancelsItOnTheStrand) {
    HttpTestServer server;
    server.Route("/slow", HttpTestResponse::Slow(std::string(64, 'x'), 1, std::chrono::milliseconds(100)));
    fltest::LogCapture log;
    Recorder recorder;
    std::shared_ptr<IHttpRequest> request = NewRequest();
    std::promise<void> headers;
    flhttp::RequestCallbacks callbacks = recorder.Callbacks();
    auto once = std::make_shared<std::once_flag>();
    callbacks.headersComplete = [&headers, once] { std::call_once(*once, [&] { headers.set_value(); }); };
    request->Get(server.Url("/slow"), callbacks, {});
    ASSERT_EQ(headers.get_future().wait_for(kGuard), std::future_status::ready);
    request.reset();
    const std::optional<Finish> finish = recorder.WaitFinished();
    ASSERT_TRUE(finish);
    ASSERT_TRUE(finish->error);
    EXPECT_EQ(finish->error->Code(), ErrorCode::Cancelled);
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"HttpRequestImpl::Delete: request wasn't finished yet, cancelling"));
}

// ---------------------------------------------------------------------------------------------------------
// Streamed bodies

TEST_F(HttpRequestTest, StreamedPostSendsChunksAndPausesUntilResumed) {
    HttpTestServer server;
    server.Route("/upload", [](const fltest::peers::HttpTestRequest& received) {
        return HttpTestResponse::Ok("got " + std::to_string(received.body.size()));
    });
    const std::vector<std::string> chunks = {"first,", "second,", "third"};
    std::size_t total = 0;
    for (const auto& chunk : chunks) total += chunk.size();

    // The read callback serves what the test pushed, pauses when nothing is there and ends when told.
    struct Source {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::string> pending;
        bool ended = false;
        int pauses = 0;
    };
    auto source = std::make_shared<Source>();
    flhttp::RequestReadCallback read = [source](boost::asio::mutable_buffer buffer) {
        std::lock_guard<std::mutex> lock(source->mutex);
        if (source->pending.empty()) {
            if (source->ended) return RequestReadResponse::FromCode(RequestReadResponse::EndOfBody);
            ++source->pauses;
            source->changed.notify_all();
            return RequestReadResponse::FromCode(RequestReadResponse::Pause);
        }
        std::string& front = source->pending.front();
        const std::size_t count = std::min(front.size(), buffer.size());
        std::memcpy(buffer.data(), front.data(), count);
        front.erase(0, count);
        if (front.empty()) source->pending.pop_front();
        return RequestReadResponse::FromCount(count);
    };
    const auto waitForPause = [&](int pauses) {
        std::unique_lock<std::mutex> lock(source->mutex);
        return source->changed.wait_for(lock, kGuard, [&] { return source->pauses >= pauses; });
    };

    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Post(server.Url("/upload"), recorder.Callbacks(), total, read, [] { return true; },
                  {{"Content-Type", "text/plain"}});

    for (std::size_t index = 0; index < chunks.size(); ++index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(waitForPause(static_cast<int>(index) + 1));
        // Paused: the body is held, so the peer has no complete request yet and nothing finished.
        EXPECT_FALSE(server.LastRequestFor("/upload"));
        EXPECT_TRUE(recorder.Finishes().empty());
        EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Running);
        {
            std::lock_guard<std::mutex> lock(source->mutex);
            source->pending.push_back(chunks[index]);
            if (index + 1 == chunks.size()) source->ended = true;
        }
        request->ResumeRequestBody();
    }

    const std::optional<Finish> finish = recorder.WaitFinished();
    ASSERT_TRUE(finish);
    EXPECT_FALSE(finish->error);
    const auto received = server.LastRequestFor("/upload");
    ASSERT_TRUE(received);
    EXPECT_EQ(received->method, "POST");
    EXPECT_EQ(received->body, "first,second,third");
    const std::string answer = "got " + std::to_string(total);
    EXPECT_EQ(recorder.Body(), answer);
    const IHttpRequest::TransferSizes sizes = request->GetTransferSizes();
    EXPECT_EQ(sizes.uploaded, total);
    EXPECT_EQ(sizes.downloaded, answer.size());
}

TEST_F(HttpRequestTest, StreamedPostWithoutAnyDataAborts) {
    HttpTestServer server;
    server.Route("/upload", HttpTestResponse::Ok("never"));
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    // A read callback that aborts ends the transfer as failed.
    request->Post(
        server.Url("/upload"), recorder.Callbacks(), 10,
        [](boost::asio::mutable_buffer) { return RequestReadResponse::FromCode(RequestReadResponse::Abort); },
        {}, {});
    const std::optional<Finish> finish = recorder.WaitFinished();
    ASSERT_TRUE(finish);
    ASSERT_TRUE(finish->error);
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Failed);
}

// ---------------------------------------------------------------------------------------------------------
// Retries on simulated time: the request's age and the retry delay follow the test's clock, the transfers are
// real.

// A route whose first answer is held until the test releases it; later requests get 200.
class HeldFirstAnswer {
public:
    explicit HeldFirstAnswer(HttpTestResponse first) : m_first(std::move(first)) {}

    HttpTestResponse operator()(const fltest::peers::HttpTestRequest&) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (++m_arrivals > 1) return HttpTestResponse::Ok("second time");
        // Guarded, so that a failing test does not hang the server's thread for ever.
        m_changed.wait_for(lock, kGuard, [this] { return m_released; });
        return m_first;
    }

    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

    int Arrivals() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrivals;
    }

private:
    const HttpTestResponse m_first;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrivals = 0;
    bool m_released = false;
};

struct RetryRow {
    const char* name;
    std::optional<boost::posix_time::time_duration> window;  // empty: the default (0)
    boost::posix_time::time_duration age;                    // when the first answer arrives
    HttpTestResponse first;
    bool canRetry;
    // The delay before the second attempt; empty: never.
    std::optional<std::chrono::milliseconds> delay;
};

void PrintTo(const RetryRow& row, std::ostream* out) { *out << row.name; }

class HttpRequestRetryTest : public HttpRequestTest, public ::testing::WithParamInterface<RetryRow> {
protected:
    void TearDown() override {
        m_route->Release();
        HttpRequestTest::TearDown();
    }

    std::shared_ptr<HeldFirstAnswer> m_route = std::make_shared<HeldFirstAnswer>(GetParam().first);
    HttpTestServer m_server;
};

TEST_P(HttpRequestRetryTest, RetryFollowsTheAgeAndTheDelay) {
    const RetryRow& row = GetParam();
    m_server.Route("/held", [route = m_route](const auto& request) { return (*route)(request); });
    std::optional<flhttp::TransferParameters> transfer;
    if (row.window) {
        transfer.emplace();
        transfer->retryWindow = *row.window;
    }
    std::shared_ptr<IHttpRequest> request = NewRequest(transfer);
    Recorder recorder;
    // Asks for a retry when the first attempt ends, never after the second.
    request->Get(
        m_server.Url("/held"),
        recorder.Callbacks([finishes = 0](const Finish&) mutable { return ++finishes == 1; }, &request), {});

    ASSERT_TRUE(Time().RunUntil([&] { return m_route->Arrivals() == 1; }));
    Time().Advance(row.age);
    EXPECT_EQ(dynamic_cast<flhttp::HttpRequestImpl&>(*request).GetAge(), row.age);
    m_route->Release();
    const std::optional<Finish> first = recorder.WaitFinished(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->canRetry, row.canRetry);

    if (!row.delay) {
        ASSERT_TRUE(Time().RunUntil([&] { return IsFinalStatus(request->GetStatus()); }));
        Time().Advance(boost::posix_time::minutes(5));
        EXPECT_EQ(request->Wait(boost::posix_time::not_a_date_time), 1);
        EXPECT_EQ(m_route->Arrivals(), 1);
        EXPECT_EQ(recorder.Finishes().size(), 1u);
        return;
    }
    ASSERT_TRUE(Time().RunUntil([&] { return request->GetStatus() == HttpRequestStatus::WaitForRetry; }));
    Time().Advance(*row.delay - std::chrono::milliseconds(1));
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::WaitForRetry);
    EXPECT_EQ(m_route->Arrivals(), 1);
    Time().Advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(Time().RunUntil([&] { return m_route->Arrivals() == 2; }));
    const std::optional<Finish> second = recorder.WaitFinished(2);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->error);
    EXPECT_EQ(request->GetResponseCode(), 200);
    // The data callback saw the first answer's body (if any), then the second's.
    EXPECT_THAT(recorder.Body(), ::testing::EndsWith("second time"));
    EXPECT_EQ(m_route->Arrivals(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HttpRequestRetryTest,
    ::testing::Values(
        // Young enough for the short delay (retryDelay, 10 s).
        RetryRow{"Window30sAge20s", seconds(30), seconds(20), HttpTestResponse::Status(503, "busy"), true,
                 std::chrono::seconds(10)},
        // Older than longRetryThreshold (120 s): longRetryDelay, 60 s.
        RetryRow{"Window200sAge130s", seconds(200), seconds(130), HttpTestResponse::Status(503, "busy"), true,
                 std::chrono::seconds(60)},
        // The default window 0 offers no retry; the flag the callback sets has no effect.
        RetryRow{"DefaultWindow", std::nullopt, seconds(20), HttpTestResponse::Status(503, "busy"), false,
                 std::nullopt},
        // A failed transfer is retried like a finished one.
        RetryRow{"ResetInsideTheWindow", seconds(30), seconds(20), HttpTestResponse::Reset(), true,
                 std::chrono::seconds(10)},
        // An age that reached the window offers no retry.
        RetryRow{"WindowPassed", seconds(30), seconds(30), HttpTestResponse::Status(503, "busy"), false,
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside the window (no window at all, a wall clock set back) the finished callback gets canRetry false.
class HttpRequestNoRetryTest : public HttpRequestTest {
protected:
    void SetUp() override {
        HttpRequestTest::SetUp();
        m_server.Route("/flaky", HttpTestResponse::Reset());
    }

    HttpTestServer m_server;
};

TEST_F(HttpRequestNoRetryTest, NoRetryWithoutAWindow) {
    struct Case {
        const char* name;
        boost::posix_time::time_duration window;
        boost::posix_time::time_duration wallJump;
    };
    const std::vector<Case> cases = {
        {"no window", boost::posix_time::time_duration(boost::posix_time::not_a_date_time), seconds(0)},
        {"zero window", seconds(0), seconds(0)},
        // The age is monotonic: a wall clock set back does not open the window 0.
        {"clock went back", seconds(0), seconds(-5)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        flhttp::TransferParameters transfer;
        transfer.retryWindow = testCase.window;
        std::shared_ptr<IHttpRequest> request = NewRequest(transfer);
        Time().SetWallClock(Time().UtcNow() + testCase.wallJump);
        Recorder recorder;
        request->Get(m_server.Url("/flaky"), recorder.Callbacks([](const Finish&) { return true; }), {});
        const std::optional<Finish> finish = recorder.WaitFinished();
        ASSERT_TRUE(finish);
        EXPECT_FALSE(finish->canRetry);
        EXPECT_EQ(request->Wait(boost::posix_time::not_a_date_time), 1);
        EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Failed);
        Drain();
        EXPECT_EQ(recorder.Finishes().size(), 1u);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Set-up failure

class RefuseUrl : public flhttp::CurlOptionObserver {
public:
    CURLcode OnSetOption(CURLoption option, const char*, const flhttp::CurlOptionValue&) override {
        return option == CURLOPT_URL ? CURLE_BAD_FUNCTION_ARGUMENT : CURLE_OK;
    }
};

TEST_F(HttpRequestTest, RefusedOptionFailsHardWithoutRetry) {
    HttpTestServer server;
    server.Route("/never", HttpTestResponse::Ok("never"));
    fltest::LogCapture log;
    RefuseUrl refuse;
    flhttp::TransferParameters transfer;
    transfer.retryWindow = boost::posix_time::hours(1);
    const std::shared_ptr<IHttpRequest> request = NewRequest(transfer);
    dynamic_cast<flhttp::HttpRequestImpl&>(*request).SetOptionObserver(&refuse);
    Recorder recorder;
    request->Get(server.Url("/never"), recorder.Callbacks([](const Finish&) { return true; }), {});
    const std::optional<Finish> finish = recorder.WaitFinished();
    ASSERT_TRUE(finish);
    EXPECT_FALSE(finish->canRetry);
    ASSERT_TRUE(finish->error);
    EXPECT_EQ(finish->error->Code(), ErrorCode::PermanentInternalError);
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::HardFailed);
    EXPECT_TRUE(log.Contains(LogLevelError, L"HttpRequestImpl::InternalStart: CurlEasy::Setup failed: "))
        << log.Text();
    EXPECT_FALSE(server.LastRequestFor("/never"));
}

// ---------------------------------------------------------------------------------------------------------
// Wait

TEST_F(HttpRequestTest, EveryWaitWaitsItsOwnTimeOut) {
    HttpTestServer server;
    server.Route("/held", HttpTestResponse::Slow(std::string(4, 'x'), 1, std::chrono::milliseconds(500)));
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Get(server.Url("/held"), recorder.Callbacks(), {});

    EXPECT_EQ(request->Wait(milliseconds(100)), 2);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(request->Wait(milliseconds(100)), 2);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));

    request->Cancel();
    EXPECT_EQ(request->Wait(boost::posix_time::not_a_date_time), 1);
    EXPECT_EQ(request->Wait(milliseconds(100)), 1);
    EXPECT_EQ(request->Wait(milliseconds(0)), 1);
}

TEST(HttpRequestDeathTest, WaitOnTheStrandEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            boost::asio::io_context io;
            auto strand = std::make_shared<flasyncwrapper::AsioStrand>(io);
            std::shared_ptr<flhttp::IHttpClient> client = flhttp::IHttpClient::Create(
                strand, flhttp::InitRequestParametersForDownload(false, false, std::nullopt));
            std::shared_ptr<IHttpRequest> request = client->CreateRequest(std::nullopt);
            strand->Post([request] { request->Wait(milliseconds(1)); });
            io.run();
        },
        "");
}

// ---------------------------------------------------------------------------------------------------------
// CONNECT

TEST_F(HttpRequestTest, ConnectHandsTheTunnelSocketOverOnce) {
    fltest::peers::ConnectTestProxy proxy;
    m_parameters.proxy = flhelper::ProxyOptions(flstd::Utf8ToWide(proxy.Address()), proxy.Port());
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Connect("tunnel.test", 443, recorder.Callbacks(), {});
    const std::optional<Finish> finish = recorder.WaitFinished();
    proxy.PrintAccessLog("CONNECT through a request");
    ASSERT_TRUE(finish);
    EXPECT_FALSE(finish->error);
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Finished);
    EXPECT_EQ(request->GetResponseCode(), 200);
    const auto log = proxy.AccessLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().target, "tunnel.test:443");

    std::optional<boost::asio::ip::tcp::socket> socket = request->TakeConnectSocket();
    ASSERT_TRUE(socket);
    ASSERT_TRUE(socket->is_open());
    const std::string message = "through the tunnel";
    boost::asio::write(*socket, boost::asio::buffer(message));
    std::string echoed(message.size(), '\0');
    boost::asio::read(*socket, boost::asio::buffer(echoed));
    EXPECT_EQ(echoed, message);
    socket->close();

    const std::optional<boost::asio::ip::tcp::socket> again = request->TakeConnectSocket();
    EXPECT_TRUE(!again || !again->is_open());
}

TEST_F(HttpRequestTest, ConnectRefusedByTheProxyKeepsCodeAndChallenge) {
    fltest::peers::ConnectTestProxy::Options options;
    options.alwaysChallenge = true;
    options.realm = "test";
    fltest::peers::ConnectTestProxy proxy(options);
    m_parameters.proxy = flhelper::ProxyOptions(flstd::Utf8ToWide(proxy.Address()), proxy.Port());
    Recorder recorder;
    const std::shared_ptr<IHttpRequest> request = NewRequest();
    request->Connect("tunnel.test", 443, recorder.Callbacks(), {});
    const std::optional<Finish> finish = recorder.WaitFinished();
    ASSERT_TRUE(finish);
    EXPECT_EQ(request->GetResponseCode(), 407);
    EXPECT_EQ(request->GetResponseHeader("Proxy-Authenticate"),
              std::vector<std::string>{"Basic realm=\"test\""});
    const std::optional<boost::asio::ip::tcp::socket> socket = request->TakeConnectSocket();
    EXPECT_TRUE(!socket || !socket->is_open());
    // This libcurl ends a refused tunnel with result 56, so the request fails with an I/O error.
    EXPECT_EQ(request->GetStatus(), HttpRequestStatus::Failed);
    ASSERT_TRUE(finish->error);
    EXPECT_EQ(finish->error->Code(), ErrorCode::IOError);
}

}  // namespace
