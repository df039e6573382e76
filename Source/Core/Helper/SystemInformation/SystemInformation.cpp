#include "Core/Helper/SystemInformation/SystemInformation.h"

#include <unistd.h>

#include <boost/format.hpp>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/GUIEnvironment.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/Sockets/SocketAddress.h"
#include "Platform/System/NetworkInterfaces.h"
#include "Platform/System/PlatformSerialNumber.h"
#include "Platform/System/ProcessorInfo.h"
#include "Platform/System/SecuritySession.h"

namespace {

constexpr int kClientOsCode = 127;
constexpr wchar_t kOsPlatformName[] = L"OSX";
constexpr uint32_t kUserDefaultLcid = 0x1000;
constexpr wchar_t kDefaultSerialNumber[] = L"12345678";

}  // namespace

int GetClientOsCode() { return kClientOsCode; }

std::wstring GetOsPlatformName() { return kOsPlatformName; }

std::wstring GetOsVersionString() {
    const std::wstring version = flstd::Utf8ToWide(flplatform::ProcessInfo::OSVersionString());
    return (boost::wformat(L"OSX%1%%2%") % version % L"i").str();
}

uint32_t GetUserDefaultLcid() { return kUserDefaultLcid; }

int GetOsSessionId() { return 0; }

pid_t GetProcessId() { return getpid(); }

uid_t GetProcessOwnerUidAlt() { return flplatform::getProcessOwnerUID(); }

uid_t GetConsoleUid() { return flplatform::getConsoleUID(); }

std::vector<std::wstring> LocalIPVector() {
    std::vector<std::wstring> addresses;
    std::vector<flplatform::InterfaceAddress> interfaces;
    int error = 0;
    if (!flplatform::NetworkInterfaces::getifaddrs(interfaces, error)) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"LocalIPVector: getifaddrs failed with error %1%") % error);
        return addresses;
    }
    for (const flplatform::InterfaceAddress& entry : interfaces) {
        if (!entry.address ||
            flplatform::SocketAddress::FamilyOf(*entry.address) != flplatform::SocketAddress::Family::IPv4) {
            continue;
        }
        if ((entry.flags & flplatform::NetworkInterfaces::kFlagUp) == 0 ||
            (entry.flags & flplatform::NetworkInterfaces::kFlagLoopback) != 0) {
            continue;
        }
        const std::optional<std::string> text = flplatform::SocketAddress::NumericText(*entry.address);
        if (!text) continue;
        addresses.push_back(flstd::Utf8ToWideChecked(*text, true));
    }
    return addresses;
}

std::wstring GetHardwareSerialNumber() {
    const auto serial = flplatform::PlatformSerialNumber::Read();
    if (!serial || serial->empty()) return kDefaultSerialNumber;
    const std::wstring wide = flstd::Utf8ToWideChecked(*serial, true);
    return wide.empty() ? kDefaultSerialNumber : wide;
}

std::wstring GetProcessorTypeName() {
    const std::unique_ptr<char, decltype(&std::free)> name(flplatform::getProcessorTypeName(), &std::free);
    if (!name) return {};
    return flstd::Utf8ToWideChecked(name.get(), true);
}

bool IsRootSecuritySession(uint32_t securitySessionId) {
    flplatform::SecuritySession::SecuritySessionId sessionId = 0;
    flplatform::SecuritySession::SessionAttributeBits attributes = 0;
    if (flplatform::SecuritySession::SessionGetInfo(securitySessionId, &sessionId, &attributes) !=
        flplatform::SecuritySession::kSessionSuccess) {
        return false;
    }
    return (attributes & flplatform::SecuritySession::kSessionIsRoot) != 0;
}

bool IsInUserSession() {
    if (!flplatform::isProcessOwnerRootUser()) return true;
    return !flplatform::isProcessOwnerConsoleUser();
}

bool IsAgentProcess() { return GUIEnvironment::isAgent(); }

bool IsProcessOwnerRoot() { return flplatform::ProcessInfo::isProcessOwnerRootUser(); }

bool IsProcessOwnerAdmin() { return flplatform::ProcessInfo::isProcessOwnerInAdminGroup(); }
