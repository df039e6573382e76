#include "Platform/System/ProxyEnvironment.h"

#include <cstdlib>
#include <mutex>

namespace flplatform {

namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::map<std::string, std::string>>& Override() {
    static std::optional<std::map<std::string, std::string>> variables;
    return variables;
}

}  // namespace

const std::vector<std::string>& ProxyEnvironment::VariableNames() {
    static const std::vector<std::string> names = {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"};
    return names;
}

std::vector<std::pair<std::string, std::string>> ProxyEnvironment::Variables() {
    std::vector<std::pair<std::string, std::string>> variables;
    std::lock_guard<std::mutex> lock(OverrideMutex());
    for (const std::string& name : VariableNames()) {
        std::string value;
        if (Override()) {
            const auto it = Override()->find(name);
            if (it != Override()->end()) value = it->second;
        } else if (const char* text = std::getenv(name.c_str()); text != nullptr) {
            value = text;
        }
        if (!value.empty()) variables.emplace_back(name, std::move(value));
    }
    return variables;
}

void ProxyEnvironment::SetVariablesForTests(std::optional<std::map<std::string, std::string>> variables) {
    std::lock_guard<std::mutex> lock(OverrideMutex());
    Override() = std::move(variables);
}

}  // namespace flplatform
