#include "Core/Http/Sinks/HttpWrapper.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Core/Http/Interface/HttpHeaders.h"
#include "Core/Http/Interface/TransferParameters.h"
#include "Core/Http/Sinks/WrapCallbacks.h"

namespace flhttp {

HttpWrapper::HttpWrapper(boost::asio::io_context& ioContext, const RequestParameters& parameters)
    : m_ioContext(ioContext), m_parameters(parameters) {}

HttpWrapper::~HttpWrapper() { Shutdown(); }

std::shared_ptr<IHttpClient> HttpWrapper::GetOrCreateClient() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_client) m_client = IHttpClient::Create(m_ioContext, m_parameters);
    return m_client;
}

void HttpWrapper::Get(const std::string& url, HttpWrapperDataCallback dataCallback,
                      HttpWrapperFinishedCallback finishedCallback, uint32_t timeoutSeconds,
                      const HeaderList& headers, HttpWrapperHeaderCallback headerCallback) {
    const std::shared_ptr<IHttpClient> client = GetOrCreateClient();

    TransferParameters transfer = client->GetParameters().Transfer();
    transfer.timeout = boost::posix_time::seconds(timeoutSeconds);
    const std::shared_ptr<IHttpRequest> request = client->CreateRequest(transfer);

    const auto wrap = std::make_shared<WrapCallbacks>(
        request, std::move(dataCallback), std::move(finishedCallback), std::move(headerCallback), false);
    HttpHeaders requestHeaders;
    for (const auto& [name, value] : headers) requestHeaders.Add(name, value);
    request->Get(url, wrap->BindCallbacks(), requestHeaders);
}

void HttpWrapper::Shutdown() {
    std::shared_ptr<IHttpClient> client;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        client = std::move(m_client);
        m_client.reset();
    }
    if (client) client->CancelAllRequests();
}

}  // namespace flhttp
