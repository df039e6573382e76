#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/date_time/posix_time/time_formatters.hpp>
#include <string>
#include <vector>

#include "Core/Http/Interface/CurlDuration.h"
#include "Core/Http/Interface/Error.h"
#include "Core/Http/Interface/HttpRequestStatus.h"

namespace {

using flhttp::ErrorCode;

TEST(HttpErrorTest, CurlResultsMapOntoErrorCodes) {
    struct Row {
        std::vector<int> curlResults;
        ErrorCode expected;
    };
    const std::vector<Row> rows = {
        {{81}, ErrorCode::TemporaryInternalError},
        {{5, 6}, ErrorCode::TemporaryResolveError},
        {{7}, ErrorCode::ConnectionTimeout},
        {{28}, ErrorCode::ReadWriteTimeout},
        {{55, 56}, ErrorCode::IOError},
        {{35, 91}, ErrorCode::TemporaryTLSHandshakeError},
        {{53, 54, 58, 59, 60, 66, 77, 80, 82, 83, 90}, ErrorCode::PermanentTLSHandshakeError},
        // Results without a mapping of their own, among them too many redirects and the unsupported
        // protocol of a refused scheme.
        {{47, 23, 1, 0, 99}, ErrorCode::PermanentInternalError},
    };
    for (const auto& row : rows) {
        for (const int result : row.curlResults) {
            SCOPED_TRACE(result);
            EXPECT_EQ(flhttp::ErrorCodeFromCurlResult(static_cast<CURLcode>(result)), row.expected);
            EXPECT_EQ(flhttp::Error::FromCurlResult(static_cast<CURLcode>(result)).Code(), row.expected);
        }
    }
}

TEST(HttpErrorTest, ErrorsCarryCodeAndMessage) {
    const auto resolve = flhttp::Error::FromCurlResult(CURLE_COULDNT_RESOLVE_HOST);
    EXPECT_EQ(resolve.Code(), ErrorCode::TemporaryResolveError);
    EXPECT_EQ(resolve.Message(), curl_easy_strerror(CURLE_COULDNT_RESOLVE_HOST));

    const auto cancelled = flhttp::Error::RequestCancelled();
    EXPECT_EQ(cancelled.Code(), ErrorCode::Cancelled);
    EXPECT_EQ(cancelled.Message(), "request cancelled");
    EXPECT_EQ(cancelled.ToString(), "Cancelled (13): request cancelled");

    EXPECT_EQ(flhttp::Error::SetupFailed("no handle").Code(), ErrorCode::PermanentInternalError);
}

TEST(HttpErrorTest, CodesAndStatusesPrintTheirNames) {
    const std::vector<std::string> errorNames = {"TemporaryInternalError",
                                                 "PermanentInternalError",
                                                 "TemporaryResolveError",
                                                 "PermanentResolveError",
                                                 "NetworkUnreachable",
                                                 "HostUnreachable",
                                                 "ConnectionRefused",
                                                 "ConnectionTimeout",
                                                 "ReadWriteTimeout",
                                                 "ConnectionResetByPeer",
                                                 "IOError",
                                                 "TemporaryTLSHandshakeError",
                                                 "PermanentTLSHandshakeError",
                                                 "Cancelled"};
    for (uint32_t code = 0; code < errorNames.size(); ++code) {
        EXPECT_EQ(flhttp::ErrorCodeName(static_cast<ErrorCode>(code)), errorNames[code]);
    }
    EXPECT_EQ(flhttp::ErrorCodeName(static_cast<ErrorCode>(14)), "14");

    const std::vector<std::string> statusNames = {"Inactive", "WaitForRetry", "Enqueued", "Running",
                                                  "Finished", "HardFailed",   "Failed",   "Cancelled"};
    for (uint32_t status = 0; status < statusNames.size(); ++status) {
        const auto value = static_cast<flhttp::HttpRequestStatus>(status);
        EXPECT_EQ(flhttp::HttpRequestStatusName(value), statusNames[status]);
        EXPECT_EQ(flhttp::IsFinalStatus(value), status >= 4) << statusNames[status];
    }
    EXPECT_EQ(flhttp::HttpRequestStatusName(static_cast<flhttp::HttpRequestStatus>(8)), "8");
}

TEST(HttpErrorTest, DurationsBecomeWholeMillisecondsForLibcurl) {
    using namespace boost::posix_time;
    struct Row {
        time_duration duration;
        long expected;
    };
    const std::vector<Row> rows = {
        {microseconds(1500), 1},       {microseconds(999), 0},
        {seconds(15), 15000},          {time_duration(not_a_date_time), 0},
        {time_duration(pos_infin), 0}, {time_duration(0, 0, 0), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(to_simple_string(row.duration));
        EXPECT_EQ(flhttp::DurationToCurlMilliseconds(row.duration), row.expected);
    }
}

}  // namespace
