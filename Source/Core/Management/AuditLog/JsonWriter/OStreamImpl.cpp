#include "Core/Management/AuditLog/JsonWriter/OStreamImpl.h"

namespace flauditlog::internal {

OStreamImpl::OStreamImpl(const std::string& path)
    : m_file(path, std::ios::out | std::ios::binary | std::ios::trunc) {}

}  // namespace flauditlog::internal
