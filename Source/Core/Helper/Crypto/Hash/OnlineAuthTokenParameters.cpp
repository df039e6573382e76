#include "Core/Helper/Crypto/Hash/OnlineAuthTokenParameters.h"

#include <utility>

#include "Core/Helper/SecureMemory/WipingDeleter.h"

namespace flencrypt {

OnlineAuthTokenParameters::OnlineAuthTokenParameters(int32_t parameter1, int32_t parameter3, std::string text,
                                                     flstd::ByteArrayWrapper macKey)
    : m_parameter1(parameter1),
      m_parameter3(parameter3),
      m_text(std::move(text)),
      m_macKey(flhelper::EnsureWipedOnRelease(macKey)) {}

}  // namespace flencrypt
