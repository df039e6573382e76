#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace flplatform {

// The proxy variables of the process environment, which stand for the system's proxy settings on this
// platform: "http_proxy", "https_proxy", "HTTP_PROXY" and "HTTPS_PROXY", read in that order.
class ProxyEnvironment {
public:
    // The names of the variables, in the order they are read.
    static const std::vector<std::string>& VariableNames();

    // Name and value of every variable that is set to a non-empty text, in the order of VariableNames.
    static std::vector<std::pair<std::string, std::string>> Variables();

    // Tests: the variables come from this table (name to value) instead of the environment; nullopt reads
    // the environment again.
    static void SetVariablesForTests(std::optional<std::map<std::string, std::string>> variables);
    static void ResetForTests() { SetVariablesForTests(std::nullopt); }
};

}  // namespace flplatform
