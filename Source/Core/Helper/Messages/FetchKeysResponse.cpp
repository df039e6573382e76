#include "Core/Helper/Messages/FetchKeysResponse.h"

#include <vector>

#include "Core/Helper/Std/CException.h"

namespace flhelper {

namespace {

flstd::ByteArrayWrapper OwnedCopy(const BCommand& command, uint8_t id) {
    const std::vector<uint8_t> bytes = command.GetParamAsBuffer(id);
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

}  // namespace

void FetchKeysResponse::Deserialize(const BCommand& command) {
    // Cleared before the checks: a refused answer must not leave the keys of an earlier one behind.
    m_errorCode.reset();
    m_firstKey.reset();
    m_secondKey.reset();

    if (command.GetCommandType() != CommandType || command.GetCommandClass() != CommandClass) {
        throw flstd::CException(
            "FetchKeysResponse::Deserialize: Deserialization failed either wrong command class ot type ");
    }
    if (!command.HasParam(ParamErrorCode)) {
        throw flstd::CException("FetchKeysResponse::Deserialize: ErrorCode is missing ");
    }

    m_errorCode = command.GetParamInt32(ParamErrorCode).second;
    if (command.HasParam(ParamFirstKey)) m_firstKey = OwnedCopy(command, ParamFirstKey);
    if (command.HasParam(ParamSecondKey)) m_secondKey = OwnedCopy(command, ParamSecondKey);
}

}  // namespace flhelper
