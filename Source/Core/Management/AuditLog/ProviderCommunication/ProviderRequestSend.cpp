#include "Core/Management/AuditLog/ProviderCommunication/ProviderRequestSend.h"

#include <chrono>

#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"
#include "Platform/Time/Clock.h"

namespace flprovidercommunication {

flplatform::MonotonicTime ProviderRequestNow() { return flplatform::Clock::Get().MonotonicNow(); }

void HandleAck(AcknowledgementWrapper& ackWrapper, const std::wstring& context,
               flplatform::MonotonicTime startTime, uint8_t expectedClass, uint8_t expectedType,
               const boost::system::error_code& error, const flhelper::BCommand& response) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(ProviderRequestNow() - startTime).count();
    FL_LOG_FORMAT(LogLevelVerbose,
                  boost::wformat(L"%1%: [Context: %2%] duration of ProviderRequest => %3%ms") %
                      L"ProviderRequest::HandleAck" % context % elapsed);
    if (error) {
        ackWrapper(error, response);
        return;
    }
    if (response.GetCommandClass() == expectedClass && response.GetCommandType() == expectedType) {
        ackWrapper(boost::system::error_code(), response);
        return;
    }
    FL_LOG_FORMAT(
        LogLevelError,
        boost::wformat(L"%1%: [Context: %2%] protocol error, expected commandclass %3%, commandtype "
                       L"%4%, received commandclass %5% commandtype %6% ") %
            L"ProviderRequest::HandleAck" % context % static_cast<unsigned>(expectedClass) %
            static_cast<unsigned>(expectedType) % static_cast<unsigned>(response.GetCommandClass()) %
            static_cast<unsigned>(response.GetCommandType()));
    ackWrapper(
        flsecurenetwork::MakeSecureNetworkErrorCode(flsecurenetwork::SecureNetworkErrorCode::InvalidResponse),
        response);
}

}  // namespace flprovidercommunication
