#pragma once

#include <json/value.h>

#include <optional>
#include <string>

namespace flmachelpers {

// The test-infrastructure settings a helper request can carry: the keep-alive server and the router to
// use instead of the production ones. Either may be unset (nil), which is written as an empty text.
class TestMasterConfiguration {
public:
    std::optional<std::string> keepAliveServerName;
    std::optional<std::string> customRouter;

    // The archive form: {"keepAliveServerName": text, "customRouter": text}, an unset value left out.
    Json::Value encode() const;
    // Reads the archive form; empty when it is no object or a present key holds no text (null counts as
    // unset).
    static std::optional<TestMasterConfiguration> decode(const Json::Value& archive);

    bool operator==(const TestMasterConfiguration&) const = default;
};

}  // namespace flmachelpers
