#include "Core/Settings/Passwords/ReadStoredPasswordData.h"

#include <boost/format.hpp>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CSerializationException.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flclientbase {

PasswordData ReadStoredPasswordData(const flsettings::ISettings& settings, const std::wstring& name) {
    const flstd::ByteArrayWrapper bytes =
        flstd::ByteArrayWrapper::FromByteArrayTuple(settings.GetByteArray(name));
    if (bytes.IsEmpty()) return {};
    try {
        return PasswordData::Deserialize(bytes);
    } catch (const flstd::CSerializationException&) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"ReadStoredPasswordData: unreadable password record in %1%") % name);
        return {};
    }
}

}  // namespace flclientbase
