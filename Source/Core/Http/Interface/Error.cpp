#include "Core/Http/Interface/Error.h"

#include <utility>

namespace flhttp {

std::string ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::TemporaryInternalError:
            return "TemporaryInternalError";
        case ErrorCode::PermanentInternalError:
            return "PermanentInternalError";
        case ErrorCode::TemporaryResolveError:
            return "TemporaryResolveError";
        case ErrorCode::PermanentResolveError:
            return "PermanentResolveError";
        case ErrorCode::NetworkUnreachable:
            return "NetworkUnreachable";
        case ErrorCode::HostUnreachable:
            return "HostUnreachable";
        case ErrorCode::ConnectionRefused:
            return "ConnectionRefused";
        case ErrorCode::ConnectionTimeout:
            return "ConnectionTimeout";
        case ErrorCode::ReadWriteTimeout:
            return "ReadWriteTimeout";
        case ErrorCode::ConnectionResetByPeer:
            return "ConnectionResetByPeer";
        case ErrorCode::IOError:
            return "IOError";
        case ErrorCode::TemporaryTLSHandshakeError:
            return "TemporaryTLSHandshakeError";
        case ErrorCode::PermanentTLSHandshakeError:
            return "PermanentTLSHandshakeError";
        case ErrorCode::Cancelled:
            return "Cancelled";
    }
    return std::to_string(static_cast<uint32_t>(code));
}

ErrorCode ErrorCodeFromCurlResult(CURLcode result) {
    switch (result) {
        case CURLE_AGAIN:
            return ErrorCode::TemporaryInternalError;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
            return ErrorCode::TemporaryResolveError;
        case CURLE_COULDNT_CONNECT:
            return ErrorCode::ConnectionTimeout;
        case CURLE_OPERATION_TIMEDOUT:
            return ErrorCode::ReadWriteTimeout;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return ErrorCode::IOError;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return ErrorCode::TemporaryTLSHandshakeError;
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return ErrorCode::PermanentTLSHandshakeError;
        default:
            return ErrorCode::PermanentInternalError;
    }
}

Error::Error(ErrorCode code, std::string message) : m_code(code), m_message(std::move(message)) {}

Error Error::FromCurlResult(CURLcode result) {
    return Error(ErrorCodeFromCurlResult(result), curl_easy_strerror(result));
}

Error Error::SetupFailed(std::string message) {
    return Error(ErrorCode::PermanentInternalError, std::move(message));
}

Error Error::RequestCancelled() { return Error(ErrorCode::Cancelled, "request cancelled"); }

std::string Error::ToString() const {
    return ErrorCodeName(m_code) + " (" + std::to_string(static_cast<uint32_t>(m_code)) + "): " + m_message;
}

}  // namespace flhttp
