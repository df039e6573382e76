#include "Application/Customization/CustomConfigurationModules.h"

std::vector<std::wstring> DefaultCustomConfigurationModules() {
    // Built once; a function-local static is initialised thread-safely.
    static const std::vector<std::wstring> modules = {L"Briskel"};
    return modules;
}

std::vector<std::wstring> GetCustomConfigurationModules() {
    // Once the edition is set the process is the meeting-join edition, whose module is the default one.
    return DefaultCustomConfigurationModules();
}
