#pragma once

#include <cstdint>

#include "Core/Helper/HelperStringArguments/HelperStringArguments.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/TestMasterConfiguration.h"

namespace flmachelpers {

// Writes the test-infrastructure settings and the console environment index into the product's settings.
// They change which servers and trust keys the client uses, so they go only into the machine's settings
// domain (any user, this host), whose files only the administrator can write and whose trust switches
// count only when root owns them; an ordinary user's process cannot change them (the write fails and is
// logged).
class TestMasterConfigurationHelper {
public:
    static TestMasterConfigurationHelper helperWithStringArguments(
        flhelper::HelperStringArguments stringArguments);
    explicit TestMasterConfigurationHelper(flhelper::HelperStringArguments stringArguments);

    const flhelper::HelperStringArguments& stringArguments() const { return m_stringArguments; }

    // Writes "KeepAliveServerName" and "CustomRouter" (an unset or empty value as "") and
    // "UseTestMasterKeys" (true when the keep-alive server name is not empty). The machine domain is
    // written for agents and other processes alike.
    void configureTestMaster(const TestMasterConfiguration& configuration, bool isAgent) const;
    // Removes "ConsoleUrlPrefix" for 0 or less, else writes the value.
    void configureConsoleUrlPrefix(int32_t value) const;

private:
    flhelper::HelperStringArguments m_stringArguments;
};

}  // namespace flmachelpers
