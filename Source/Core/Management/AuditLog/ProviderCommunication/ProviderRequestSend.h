#pragma once

#include <boost/format.hpp>
#include <boost/system/error_code.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/TrackingHeader.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourMandatoryOneShot.h"
#include "Core/Management/ClientBase/Callbacks/CallbackWrapper.h"
#include "Core/Management/ClientBase/Callbacks/IBehaviourAccess.h"
#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Platform/Time/IClock.h"

namespace flprovidercommunication {

// The acknowledgement of a provider request: the transport's error (empty on success) and the response.
using AcknowledgementWrapper =
    flclientbase::CallbackWrapper<flclientbase::CallbackWrapperBehaviour::MandatoryOneShot,
                                  const boost::system::error_code&, const flhelper::BCommand&>;
using AcknowledgementHandler = AcknowledgementWrapper::Callback;

// The monotonic time a request was sent at.
flplatform::MonotonicTime ProviderRequestNow();

// The check of an acknowledgement before it reaches the request's handler: logs the request's duration at
// level 70, passes a transport error on as it is, passes a response of the expected class and type on with
// an empty error, and turns any other response into the "SecureNetwork" error 4 (invalid response) with a
// level-300 protocol-error line.
void HandleAck(AcknowledgementWrapper& ackWrapper, const std::wstring& context,
               flplatform::MonotonicTime startTime, uint8_t expectedClass, uint8_t expectedType,
               const boost::system::error_code& error, const flhelper::BCommand& response);

// Builds the request command (the definition's request type, the request's class, the tracking header when
// set, then the request's parameters) and sends it to the provider; the acknowledgement goes through
// HandleAck to the wrapper.
template <class Request>
void SendToProviderInternal(std::shared_ptr<const Request> request,
                            std::shared_ptr<AcknowledgementWrapper> ackWrapper,
                            const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
                            const std::wstring& context) {
    flhelper::BCommand command(Request::Definition::RequestType, Request::CommandClass);
    if (request->GetTrackingInfo().IsSet()) {
        flhelper::AddBCommandHeaderWithNewTracking(command, request->GetTrackingInfo());
    }
    request->FillCommand(command);
    const flplatform::MonotonicTime startTime = ProviderRequestNow();
    secureNetwork->SendBCommand(
        Request::ProviderId, command,
        [ackWrapper = std::move(ackWrapper), context, startTime](const boost::system::error_code& error,
                                                                 const flhelper::BCommand& response) {
            HandleAck(*ackWrapper, context, startTime, Request::CommandClass,
                      Request::Definition::ResponseType, error, response);
        });
}

// Sends the request with an acknowledgement wrapper around the handler, made with the dispatcher and the
// tracked object of the request's result wrapper. Without a wrapper (an empty handler) nothing is sent and
// the handler, with the result wrapper it holds, is released uncalled.
template <class Request>
void SendToProvider(std::shared_ptr<const Request> request,
                    const flclientbase::CallbackWrapperBehaviour::IBehaviourAccess& resultWrapper,
                    AcknowledgementHandler handler, const std::wstring& context,
                    const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork) {
    std::shared_ptr<AcknowledgementWrapper> ackWrapper = AcknowledgementWrapper::Factory(
        resultWrapper.GetDispatcher(), resultWrapper.GetTrackee(), std::move(handler), context);
    if (!ackWrapper) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"SendToProvider: [Context: %1%] cbWrapper creation failed!") % context);
        return;
    }
    SendToProviderInternal(std::move(request), std::move(ackWrapper), secureNetwork, context);
}

}  // namespace flprovidercommunication
