// Operations that belong to the client's strand end the process when called off it, naming the strand,
// and pass when handed to it.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Http/Client/HttpClientImpl.h"
#include "Core/Http/Client/HttpRequestImpl.h"
#include "Core/Http/Curl/CurlMultiShared.h"
#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Support/CoreRuntime.h"

namespace {

// A client on a private I/O context that only the test runs, one of its requests and its multi handle.
struct Objects {
    std::shared_ptr<flhttp::HttpClientImpl> client;
    std::shared_ptr<flhttp::HttpRequestImpl> request;
    std::shared_ptr<flhttp::CurlMultiShared> multi;
};

struct StrandOperation {
    const char* name;
    std::function<void(Objects&)> call;
};

void PrintTo(const StrandOperation& operation, std::ostream* out) { *out << operation.name; }

class HttpStrandCheckTest : public fltest::CoreRuntime,
                            public ::testing::WithParamInterface<StrandOperation> {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const std::shared_ptr<flhttp::IHttpClient> client = flhttp::IHttpClient::Create(
            m_io, flhttp::InitRequestParametersForDownload(false, false, std::nullopt));
        m_objects.client = std::dynamic_pointer_cast<flhttp::HttpClientImpl>(client);
        ASSERT_TRUE(m_objects.client);
        m_objects.request =
            std::dynamic_pointer_cast<flhttp::HttpRequestImpl>(m_objects.client->CreateRequest(std::nullopt));
        ASSERT_TRUE(m_objects.request);
        ASSERT_TRUE(OnStrand([this] { m_objects.multi = m_objects.client->GetCurlMultiShared(); }));
        ASSERT_TRUE(m_objects.multi);
    }

    void TearDown() override {
        m_objects = Objects();
        // Runs the posted deletions.
        m_io.restart();
        m_io.run_for(std::chrono::seconds(5));
        fltest::CoreRuntime::TearDown();
    }

    // Hands the call to the client's strand and runs the I/O context until it has run.
    bool OnStrand(const std::function<void()>& call) {
        bool ran = false;
        m_objects.client->GetStrand()->Post([&] {
            call();
            ran = true;
        });
        m_io.restart();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ran && std::chrono::steady_clock::now() < deadline)
            m_io.run_one_for(std::chrono::milliseconds(100));
        return ran;
    }

    boost::asio::io_context m_io;
    Objects m_objects;
};

TEST_P(HttpStrandCheckTest, OffTheStrandEndsTheProcessNamingIt) {
    EXPECT_EQ(m_objects.client->GetStrand()->GetName(), "HttpClient");
    EXPECT_DEATH(GetParam().call(m_objects), "not on strand HttpClient");
}

TEST_P(HttpStrandCheckTest, OnTheStrandPasses) {
    EXPECT_TRUE(OnStrand([this] { GetParam().call(m_objects); }));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, HttpStrandCheckTest,
    ::testing::Values(
        StrandOperation{"HttpClientImpl",
                        [](Objects& objects) { objects.client->InternalResumeAllRequestBodies(); }},
        StrandOperation{"HttpRequestImpl", [](Objects& objects) { objects.request->InternalCancel(); }},
        StrandOperation{"CurlMultiShared",
                        [](Objects& objects) { objects.multi->RunMultiSocketActionTimeout(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
