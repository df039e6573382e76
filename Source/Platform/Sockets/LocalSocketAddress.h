#pragma once

#include <sys/un.h>

#include <optional>
#include <string>

namespace flplatform {

// The address record of a local (Unix) stream socket at `path`; nothing when the path is empty, holds a
// NUL byte or does not fit the record (the system would cut it short and reach another file).
std::optional<sockaddr_un> LocalSocketAddress(const std::string& path);

}  // namespace flplatform
