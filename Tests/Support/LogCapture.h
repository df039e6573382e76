#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fltest {

// Reads back what a component wrote to the main log, in a CoreRuntime test (whose home is a temporary
// folder). Construction starts the process's loggers there at level 0, so every line is written, and
// remembers where the log stands: the readers see only what was logged afterwards.
class LogCapture {
public:
    // One line of the log split after its four leading fields ("<date> <time> <pid> <tid>"): the
    // three-character level marker and the text behind it; "???" and the whole line when it has no marker.
    struct Record {
        std::string marker;
        std::string text;
    };

    // The log of the process owner's home as the platform answers it (the test's temporary home).
    LogCapture();
    explicit LogCapture(std::string home);

    // Everything logged since construction or the last Clear (a record may span lines, e.g. a hex dump).
    std::string Text() const;
    std::string Logged() const { return Text(); }
    std::vector<std::string> Lines() const;

    // Some record holds the UTF-8 of the text.
    bool Contains(const std::wstring& text) const;
    // Some record holds the text written at this level: its marker, one blank, then the text.
    bool Contains(int level, const std::wstring& text) const;
    // How often the text occurs.
    std::size_t Count(const std::wstring& text) const;
    std::size_t Count(const std::string& utf8Text) const;
    // The records that hold the text.
    std::vector<std::string> LinesWith(const std::wstring& text) const;
    std::vector<std::string> LinesWith(const std::string& utf8Text) const;
    // The lines as records, and those whose text holds the given UTF-8 text.
    std::vector<Record> Records() const;
    std::vector<Record> RecordsWith(const std::string& utf8Text) const;

    // Forget what was logged so far.
    void Clear();

    std::string MainLogPath() const;

private:
    std::string ReadWholeLog() const;

    std::string m_logPath;
    std::size_t m_start = 0;
};

}  // namespace fltest
