#include "Core/Management/ClientBase/ErrorCategoryParser.h"

#include "Core/Helper/ErrorCategories/AntiMalwareErrorCategory.h"
#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"
#include "Core/Helper/RouterCommand/ErrorCategory.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/SecureNetwork/Interface/AsyncMessagingErrorCategory.h"
#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"
#include "Core/SecureNetwork/Interface/SecureNetworkTransportErrorCategory.h"

namespace flclientbase {

boost::system::error_code ParseErrorCategory(const std::string& categoryName, int value) {
    if (flversion::EditionRule83() && categoryName == flantimalware::kErrorCategoryName) {
        return boost::system::error_code(value, flantimalware::GetAntiMalwareErrorCategory());
    }
    if (flversion::EditionRule82() && categoryName == flhelper::DeviceManagement::kErrorCategoryName) {
        return boost::system::error_code(value, flhelper::DeviceManagement::GetErrorCategory());
    }
    if (categoryName == "AsyncMessaging") {
        return boost::system::error_code(value, flsecurenetwork::GetAsyncMessagingErrorCategory());
    }
    if (categoryName == "SecureNetwork") {
        return boost::system::error_code(value, flsecurenetwork::GetSecureNetworkErrorCategory());
    }
    if (categoryName == "SecureNetworkTransport") {
        return boost::system::error_code(value, flsecurenetwork::GetSecureNetworkTransportErrorCategory());
    }
    if (categoryName == flrcmd::kErrorCategoryName) {
        return boost::system::error_code(value, flrcmd::GetRCommandErrorCategory());
    }
    if (categoryName == "system") return boost::system::error_code(value, boost::system::system_category());
    if (categoryName == "generic") return boost::system::error_code(value, boost::system::generic_category());
    throw CategoryParseError(categoryName);
}

}  // namespace flclientbase
