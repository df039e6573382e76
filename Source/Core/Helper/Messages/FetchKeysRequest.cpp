#include "Core/Helper/Messages/FetchKeysRequest.h"

#include "Core/Helper/CommandHeader/TrackingHeader.h"
#include "Core/Helper/Uuid/TrackingInfo.h"

namespace flhelper {

FetchKeysRequest::FetchKeysRequest(int32_t partnerId, int32_t wantEncryptionKey, int32_t wantSignatureKey)
    : m_partnerId(partnerId), m_wantEncryptionKey(wantEncryptionKey), m_wantSignatureKey(wantSignatureKey) {}

BCommand FetchKeysRequest::ToBCommand(bool withTracking) const {
    BCommand command(CommandType, CommandClass);
    if (m_partnerId) command.AddParamInt32(ParamPartnerId, *m_partnerId);
    if (m_wantEncryptionKey) command.AddParamBool(ParamWantEncryptionKey, *m_wantEncryptionKey == 1);
    if (m_wantSignatureKey) command.AddParamBool(ParamWantSignatureKey, *m_wantSignatureKey == 1);
    if (withTracking) {
        TrackingInfo tracking;
        tracking.GenerateNew();
        AddBCommandHeaderWithNewTracking(command, tracking);
    }
    return command;
}

}  // namespace flhelper
