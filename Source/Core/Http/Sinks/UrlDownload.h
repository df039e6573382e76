#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Core/Http/Sinks/HttpWrapper.h"
#include "Core/Http/Sinks/HttpWrapperTransferResult.h"
#include "Core/Http/Sinks/IUrlDownload.h"

namespace flsettings {
class ISettings;
}

namespace flhttp {

// A URL download on the shared I/O service. Its reports are serialised on a strand of its own.
class UrlDownload : public IUrlDownload, public std::enable_shared_from_this<UrlDownload> {
public:
    // Default parameters from the settings with the given proxy, a connection time-out of 10 s, up to 10
    // redirects and revocation checks on.
    static flstd::nn<std::shared_ptr<UrlDownload>> Create(const std::optional<flhelper::ProxyOptions>& proxy,
                                                          const flsettings::ISettings& settings);

    UrlDownload(const UrlDownload&) = delete;
    UrlDownload& operator=(const UrlDownload&) = delete;

    void DownloadFile(const std::string& url, DataCallback dataCallback, FinishedCallback finishedCallback,
                      uint32_t timeoutSeconds) override;
    void Shutdown() override;

    ~UrlDownload() override = default;

    // The record the downloads run with.
    const RequestParameters& GetParameters() const { return m_wrapper.GetParameters(); }

private:
    explicit UrlDownload(const RequestParameters& parameters);

    void DataCbInternal(int responseCode, const flstd::ByteArrayTuple& data);
    void TransferFinishedCbInternal(HttpWrapperTransferResult result, int responseCode,
                                    const std::wstring& errorText);
    FinishedCallback TakeFinishedCallback();

    // Guards the two callbacks: DownloadFile may run on any thread, the reports run on the strand.
    std::mutex m_mutex;
    DataCallback m_dataCallback;
    FinishedCallback m_finishedCallback;
    HttpWrapper m_wrapper;
    const std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
};

}  // namespace flhttp
