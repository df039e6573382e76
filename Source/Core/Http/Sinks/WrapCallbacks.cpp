#include "Core/Http/Sinks/WrapCallbacks.h"

#include <cstring>
#include <utility>
#include <vector>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Interface/HttpRequestStatus.h"

namespace flhttp {

WrapCallbacks::WrapCallbacks(std::shared_ptr<IHttpRequest> request, HttpWrapperDataCallback dataCallback,
                             HttpWrapperFinishedCallback finishedCallback,
                             HttpWrapperHeaderCallback headerCallback, bool reportUploadedSize)
    : m_request(std::move(request)),
      m_dataCallback(std::move(dataCallback)),
      m_finishedCallback(std::move(finishedCallback)),
      m_headerCallback(std::move(headerCallback)),
      m_reportUploadedSize(reportUploadedSize) {}

RequestCallbacks WrapCallbacks::BindCallbacks() {
    RequestCallbacks callbacks;
    const std::shared_ptr<WrapCallbacks> self = shared_from_this();
    callbacks.finished = [self](bool /*canRetry*/, bool& /*retry*/, const std::optional<Error>& error) {
        self->OnFinished(error);
    };
    callbacks.headersComplete = [self]() { self->OnHeadersComplete(); };
    if (m_dataCallback) callbacks.data = [self](boost::asio::const_buffer chunk) { self->OnData(chunk); };
    return callbacks;
}

void WrapCallbacks::OnFinished(const std::optional<Error>& error) {
    // A cancelled request was given up by its owner, who expects no report.
    const HttpRequestStatus status = m_request->GetStatus();
    if (status == HttpRequestStatus::Cancelled || !m_finishedCallback) return;
    const HttpWrapperTransferResult result = status == HttpRequestStatus::Finished
                                                 ? HttpWrapperTransferResult::Succeeded
                                                 : HttpWrapperTransferResult::Failed;
    const IHttpRequest::TransferSizes sizes = m_request->GetTransferSizes();
    const uint64_t size = m_reportUploadedSize ? sizes.uploaded : sizes.downloaded;
    const std::wstring errorText = error ? flstd::Utf8ToWide(error->Message()) : std::wstring();
    m_finishedCallback(result, size, m_responseCode, errorText);
}

void WrapCallbacks::OnHeadersComplete() {
    const HttpHeaders headers = m_request->GetResponseHeaders();
    const std::vector<std::string> contentTypes = headers.Find("Content-Type");
    if (!contentTypes.empty()) m_contentType = contentTypes.front();
    m_responseCode = m_request->GetResponseCode();
    if (!m_headerCallback) return;
    for (const auto& header : headers) m_headerCallback(m_responseCode, header);
}

void WrapCallbacks::OnData(boost::asio::const_buffer chunk) {
    const std::size_t size = chunk.size();
    std::shared_ptr<uint8_t[]> bytes(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0) std::memcpy(bytes.get(), chunk.data(), size);
    m_dataCallback(m_responseCode, flstd::ByteArrayTuple(size, bytes), m_contentType);
}

}  // namespace flhttp
