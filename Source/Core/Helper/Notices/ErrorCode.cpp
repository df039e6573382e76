#include "Core/Helper/Notices/ErrorCode.h"

namespace flshared {

void ErrorCode::SetMessage(const std::wstring& message) { m_message = message; }

}  // namespace flshared
