#include "Core/Backend/InstantSupport/InstantSupportResultName.h"

#include <array>

namespace flbackend {

namespace {

// Indexed by result code; null marks a code the provider does not define.
constexpr std::array<const char*, InstantSupportResultMax + 1> ResultNames = {
    "CONNECT",                                              // 0
    "BLOCKED",                                              // 1
    "NOROUTE_DatabaseError",                                // 2
    nullptr,                                                // 3
    nullptr,                                                // 4
    nullptr,                                                // 5
    "NOROUTE_IdNotFound",                                   // 6
    nullptr,                                                // 7
    "NOROUTE_TimeoutBlock",                                 // 8
    "NOROUTE_InvalidVersion",                               // 9
    "NOROUTE_InvalidFlags",                                 // 10
    "NOROUTE_InvalidUserID",                                // 11
    nullptr,                                                // 12
    "NOROUTE_UnknownSupportSessionID",                      // 13
    "NOROUTE_SessionClosed",                                // 14
    "NOROUTE_SessionExpired",                               // 15
    "NOROUTE_InvalidSupporterID",                           // 16
    "NOROUTE_InvalidCustomerID",                            // 17
    nullptr,                                                // 18
    nullptr,                                                // 19
    "NOROUTE_ConditionalAccessRuleProviderNotAvailable",    // 20
    "NOROUTE_ConditionalAccessDenied",                      // 21
    "NOROUTE_ConditionalAccessProviderReturnedError",       // 22
    "NOROUTE_ConditionalAccessRuleMissingInACompany",       // 23
    nullptr,                                                // 24
    nullptr,                                                // 25
    nullptr,                                                // 26
    "NOROUTE_ConditionalAccessRuleMissingInSourceCompany",  // 27
    "NOROUTE_ConditionalAccessRuleMissingInTargetCompany",  // 28
};

}  // namespace

std::string InstantSupportResultName(uint32_t resultCode) {
    if (resultCode > InstantSupportResultMax) return "Unknown result code: " + std::to_string(resultCode);
    const char* name = ResultNames[resultCode];
    if (name == nullptr) return "NOROUTE_UnknownResult" + std::to_string(resultCode);
    return name;
}

}  // namespace flbackend
