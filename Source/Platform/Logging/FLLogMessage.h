#pragma once

#include <string>

namespace flplatform {

// One record handed to a logger: the text (UTF-8), the logger index of its level (0 to 6) and whether the
// text is written alone, without time stamp, process, thread and marker.
class FLLogMessage {
public:
    FLLogMessage() = default;

    void setMessage(std::string message) { m_message = std::move(message); }
    void setLogLevel(int levelIndex) { m_levelIndex = levelIndex; }
    void setMessageOnly(bool messageOnly) { m_messageOnly = messageOnly; }

    const std::string& message() const { return m_message; }
    int logLevel() const { return m_levelIndex; }
    bool messageOnly() const { return m_messageOnly; }

private:
    std::string m_message;
    int m_levelIndex = 0;
    bool m_messageOnly = false;
};

}  // namespace flplatform
