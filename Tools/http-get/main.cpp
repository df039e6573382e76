// http-get: fetches URLs with GET through one HTTP client and prints how each request ended.
//
//   http-get [--max-parallel N] [--timeout SECONDS] URL...
//
// All requests start together on one client, which runs at most N of them at a time (2 by default, 0 for
// no limit); the others wait in its queue. The client's changes ("RequestQueued", "RequestDequeued") are
// printed as they happen, then one line per URL, in the order given, with its final status, response code
// and body size (and the error of a failed request). Exit status: 0 when every request ended "Finished"
// (whatever its HTTP code), 1 otherwise, 2 for bad arguments.

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Http/Interface/Error.h"
#include "Core/Http/Interface/HttpRequestStatus.h"
#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/IHttpRequest.h"
#include "Core/Http/Interface/RequestParameters.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void PrintUsage() { std::cerr << "usage: http-get [--max-parallel N] [--timeout SECONDS] URL...\n"; }

bool ParseCount(const std::string& text, uint32_t maximum, uint32_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) {
        return false;
    }
    const unsigned long value = std::stoul(text);
    if (value > maximum) return false;
    out = static_cast<uint32_t>(value);
    return true;
}

struct Options {
    uint32_t maxParallel = 2;
    std::optional<uint32_t> timeoutSeconds;
    std::vector<std::string> urls;
};

bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--max-parallel" || argument == "--timeout") {
            if (i + 1 >= argc) return false;
            uint32_t value = 0;
            if (!ParseCount(argv[++i], 100000, value)) return false;
            if (argument == "--max-parallel") {
                options.maxParallel = value;
            } else {
                options.timeoutSeconds = value;
            }
        } else if (argument.rfind("--", 0) == 0) {
            return false;
        } else {
            options.urls.push_back(argument);
        }
    }
    return !options.urls.empty();
}

const char* ChangeName(flhttp::IHttpClient::Change change) {
    switch (change) {
        case flhttp::IHttpClient::Change::RequestQueued:
            return "RequestQueued";
        case flhttp::IHttpClient::Change::RequestDequeued:
            return "RequestDequeued";
    }
    return "?";
}

// What one request received; written on the client's strand, read after the request ended.
struct Fetch {
    std::string url;
    std::shared_ptr<flhttp::IHttpRequest> request;
    uint64_t bodySize = 0;
    std::optional<flhttp::Error> error;
};

int Run(const Options& options) {
    flhttp::RequestParameters parameters =
        flhttp::InitRequestParametersForDownload(false, false, std::nullopt);
    parameters.maxParallelRequests = options.maxParallel;
    if (options.timeoutSeconds) parameters.timeout = boost::posix_time::seconds(*options.timeoutSeconds);

    std::mutex outputMutex;
    std::shared_ptr<flhttp::IHttpClient> client =
        flhttp::IHttpClient::Create(flasyncwrapper::GetGlobalIOService(), parameters);
    flstd::SignalConnection changes = client->ConnectChange([&](flhttp::IHttpClient::Change change) {
        std::lock_guard<std::mutex> lock(outputMutex);
        std::cout << "change: " << ChangeName(change) << std::endl;
    });

    std::vector<Fetch> fetches(options.urls.size());
    for (std::size_t i = 0; i < fetches.size(); ++i) {
        Fetch& fetch = fetches[i];
        fetch.url = options.urls[i];
        fetch.request = client->CreateRequest(std::nullopt);
        flhttp::RequestCallbacks callbacks;
        callbacks.data = [&fetch](boost::asio::const_buffer data) { fetch.bodySize += data.size(); };
        callbacks.finished = [&fetch](bool, bool&, const std::optional<flhttp::Error>& error) {
            fetch.error = error;
        };
        fetch.request->Get(fetch.url, callbacks, {});
    }

    int exitCode = 0;
    for (Fetch& fetch : fetches) {
        // The wait orders the strand's writes to the record before the reads below.
        fetch.request->Wait(boost::posix_time::not_a_date_time);
        const flhttp::HttpRequestStatus status = fetch.request->GetStatus();
        if (status != flhttp::HttpRequestStatus::Finished) exitCode = kExitFailed;
        std::lock_guard<std::mutex> lock(outputMutex);
        std::cout << fetch.url << ": status " << flhttp::HttpRequestStatusName(status) << ", code "
                  << fetch.request->GetResponseCode() << ", body " << fetch.bodySize << " bytes";
        if (fetch.error) std::cout << ", error " << *fetch.error;
        std::cout << std::endl;
    }

    for (Fetch& fetch : fetches) fetch.request.reset();
    client.reset();
    changes.Disconnect();
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        PrintUsage();
        return kExitUsage;
    }
    int exitCode = kExitFailed;
    try {
        exitCode = Run(options);
    } catch (const std::exception& exception) {
        std::cerr << "http-get: " << exception.what() << "\n";
    }
    // Runs the posted releases of the requests and the client, then ends the workers.
    flasyncwrapper::StopGlobalIOService();
    flasyncwrapper::DestroyGlobalIOService();
    return exitCode;
}
