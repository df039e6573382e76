#pragma once

#include <fstream>
#include <string>

#include "Core/Management/AuditLog/JsonWriter/InterfaceOStreamProvider.h"

namespace flauditlog::internal {

// An audit-log file opened for writing (binary, truncated). Destroying it closes the file; a failure to close
// is not reported.
class OStreamImpl : public InterfaceOStreamProvider::OStream {
public:
    explicit OStreamImpl(const std::string& path);

    std::ostream& GetStream() override { return m_file; }
    bool IsOpen() const { return m_file.is_open(); }

private:
    std::ofstream m_file;
};

}  // namespace flauditlog::internal
