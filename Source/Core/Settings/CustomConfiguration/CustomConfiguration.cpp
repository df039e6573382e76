#include "Core/Settings/CustomConfiguration/CustomConfiguration.h"

#include <mutex>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/JsonCustomConfiguration.h"

namespace flcustomizable {
namespace {

struct Global {
    std::mutex mutex;
    bool created = false;
    std::shared_ptr<ICustomConfiguration> configuration;
};

Global& GetGlobal() {
    static Global global;
    return global;
}

}  // namespace

std::shared_ptr<ICustomConfiguration> CreateCustomConfiguration(const std::vector<std::wstring>& folders,
                                                                const std::vector<std::wstring>& modules,
                                                                bool skipSignatureCheck) {
    std::shared_ptr<JsonCustomConfiguration> best;
    for (const std::wstring& folder : folders) {
        if (folder.empty()) continue;
        auto candidate =
            std::make_shared<JsonCustomConfiguration>(std::filesystem::path(flstd::WideToUtf8(folder)));
        if (!candidate->Load(modules, skipSignatureCheck)) continue;
        if (!best || candidate->GetInt(1) > best->GetInt(1)) best = candidate;
    }
    return best;
}

std::shared_ptr<ICustomConfiguration> GetCustomConfiguration(const std::vector<std::wstring>& searchPaths,
                                                             const std::vector<std::wstring>& modules) {
    Global& global = GetGlobal();
    std::lock_guard lock(global.mutex);
    if (!global.created) {
        global.configuration = CreateCustomConfiguration(searchPaths, modules, false);
        global.created = true;
    }
    return global.configuration;
}

void ResetCustomConfigurationForTests() {
    Global& global = GetGlobal();
    std::lock_guard lock(global.mutex);
    global.created = false;
    global.configuration.reset();
}

}  // namespace flcustomizable
