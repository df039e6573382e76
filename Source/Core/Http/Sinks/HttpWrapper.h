#pragma once

#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Core/Http/Sinks/HttpWrapperCallbacks.h"

namespace flhttp {

// Simple GET requests with reports of data (with response code and content type) and of the result (with
// size, response code and error text). The client is made on first use.
class HttpWrapper {
public:
    using HeaderList = std::vector<std::pair<std::string, std::string>>;

    HttpWrapper(boost::asio::io_context& ioContext, const RequestParameters& parameters);
    // Shuts down like Shutdown.
    ~HttpWrapper();

    HttpWrapper(const HttpWrapper&) = delete;
    HttpWrapper& operator=(const HttpWrapper&) = delete;

    // Starts one GET with the wrapper's parameters and a total time-out of timeoutSeconds. The callbacks run
    // on the client's strand; each may be empty. The finished callback is not called for a request that was
    // cancelled.
    void Get(const std::string& url, HttpWrapperDataCallback dataCallback,
             HttpWrapperFinishedCallback finishedCallback, uint32_t timeoutSeconds,
             const HeaderList& headers = {}, HttpWrapperHeaderCallback headerCallback = {});

    // Cancels every request started so far and drops the client; a later Get makes a new one.
    void Shutdown();

    // The record from which the client is made.
    const RequestParameters& GetParameters() const { return m_parameters; }

private:
    std::shared_ptr<IHttpClient> GetOrCreateClient();

    boost::asio::io_context& m_ioContext;
    std::mutex m_mutex;
    std::shared_ptr<IHttpClient> m_client;
    const RequestParameters m_parameters;
};

}  // namespace flhttp
