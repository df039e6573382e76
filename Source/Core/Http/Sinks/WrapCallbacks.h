#pragma once

#include <boost/asio/buffer.hpp>
#include <memory>
#include <optional>
#include <string>

#include "Core/Http/Interface/Error.h"
#include "Core/Http/Interface/IHttpRequest.h"
#include "Core/Http/Interface/RequestCallbacks.h"
#include "Core/Http/Sinks/HttpWrapperCallbacks.h"

namespace flhttp {

// Turns the callbacks of one request into the wrapper's reports. The request holds it through its
// callbacks until it ends; it holds the request to read status, code and sizes.
class WrapCallbacks : public std::enable_shared_from_this<WrapCallbacks> {
public:
    WrapCallbacks(std::shared_ptr<IHttpRequest> request, HttpWrapperDataCallback dataCallback,
                  HttpWrapperFinishedCallback finishedCallback, HttpWrapperHeaderCallback headerCallback,
                  bool reportUploadedSize);

    WrapCallbacks(const WrapCallbacks&) = delete;
    WrapCallbacks& operator=(const WrapCallbacks&) = delete;

    // The request callbacks; each holds this object strongly.
    RequestCallbacks BindCallbacks();

private:
    void OnFinished(const std::optional<Error>& error);
    void OnHeadersComplete();
    void OnData(boost::asio::const_buffer chunk);

    const std::shared_ptr<IHttpRequest> m_request;
    const HttpWrapperDataCallback m_dataCallback;
    const HttpWrapperFinishedCallback m_finishedCallback;
    const HttpWrapperHeaderCallback m_headerCallback;
    const bool m_reportUploadedSize;
    // Both are written and read on the client's strand only.
    std::string m_contentType;
    int m_responseCode = 0;
};

}  // namespace flhttp
