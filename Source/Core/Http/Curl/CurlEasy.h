#pragma once

#include <curl/curl.h>

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Core/Http/Curl/CurlOptionSetter.h"

namespace flasyncwrapper {
class AsioStrand;
}

namespace flhttp {

class CurlEasyHandlersInterface;
class CurlMultiShared;
class HttpRequestData;
struct RequestParameters;
struct TransferParameters;

// One libcurl easy handle for one start of a request: turns the parameters and the request data into
// libcurl options, passes libcurl's callbacks on to the request (CurlEasyHandlersInterface), reads transfer
// information and, for a CONNECT-only request, hands the tunnelled socket out of its private multi.
//
// The handle comes from, and goes back to, the pool of a CurlMultiShared. Every operation, like every libcurl
// callback, must run on that multi's strand.
class CurlEasy {
public:
    // Every method but Connect: runs on the client's multi.
    CurlEasy(CurlEasyHandlersInterface* handlers, std::shared_ptr<CurlMultiShared> multi);
    // Connect: Setup makes a private multi on the strand.
    CurlEasy(CurlEasyHandlersInterface* handlers, std::shared_ptr<flasyncwrapper::AsioStrand> strand);
    ~CurlEasy();

    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    // Obtains an attached easy handle and sets every option. `parameters` is the client's record, `transfer`
    // the transfer parameters in effect. False when a handle could not be had or libcurl refused an option;
    // the handle has then been released.
    bool Setup(const RequestParameters& parameters, const TransferParameters& transfer,
               const HttpRequestData& data);
    // Gives the handle back to the multi's pool, drops a private multi and frees the header list.
    void Reset();
    // Later libcurl callbacks of this handle do nothing (and make libcurl stop the transfer).
    void ClearHandlers();
    // libcurl's text of the last error, empty when there is none.
    std::string GetErrorText();

    std::optional<int32_t> GetResponseCode() const;
    std::optional<int32_t> GetConnectCode() const;
    std::optional<uint64_t> GetDownloadSize() const;
    std::optional<uint64_t> GetUploadSize() const;

    // Continues a paused request body at once.
    void ResumeRequestBody();
    // The connected socket of a finished CONNECT-only transfer; the private multi is dismantled.
    std::optional<boost::asio::ip::tcp::socket> ExtractConnectSocket();

    // The easy handle in use (null when none), and the multi that drives it.
    CURL* GetHandle() const { return m_handle; }
    const std::shared_ptr<CurlMultiShared>& GetMulti() const { return m_multi; }

    // Lets the observer see (and refuse) every option Setup sets. Not owned; null for none.
    void SetOptionObserver(CurlOptionObserver* observer) { m_optionObserver = observer; }

    // libcurl's callbacks; the user data is this object.
    static size_t CurlWriteCallback(char* data, size_t size, size_t count, void* userData);
    static size_t CurlHeaderCallback(char* data, size_t size, size_t count, void* userData);
    static size_t CurlReadCallback(char* buffer, size_t size, size_t count, void* userData);
    static int CurlXferInfoCallback(void* userData, curl_off_t downloadTotal, curl_off_t downloadNow,
                                    curl_off_t uploadTotal, curl_off_t uploadNow);
    static int CurlSeekCallback(void* userData, curl_off_t offset, int origin);
    static int CurlDebugCallback(CURL* handle, curl_infotype kind, char* text, size_t size, void* userData);

private:
    friend class CurlMultiShared;

    // Takes the handle the multi attached for this object, freeing one still held.
    void AdoptHandle(CURL* handle);
    bool SetOptions(CurlOptionSetter& setter, const RequestParameters& parameters,
                    const TransferParameters& transfer, const HttpRequestData& data);
    void BuildHeaderList(const HttpRequestData& data);

    CURL* m_handle = nullptr;
    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    bool m_ownMulti;
    std::shared_ptr<CurlMultiShared> m_multi;
    curl_slist* m_headerList = nullptr;
    CurlEasyHandlersInterface* m_handlers;
    std::array<char, CURL_ERROR_SIZE> m_errorBuffer{};
    CurlOptionObserver* m_optionObserver = nullptr;
};

}  // namespace flhttp
