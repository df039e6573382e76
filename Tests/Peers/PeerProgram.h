#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fltest {

// A peer program in a process of its own, for tests that need the other side of a channel outside the test
// process. Its standard output is read line by line on a thread of this object and kept; its standard error
// goes to the test's. Tests wait for a line (such as "ready") with the simulated clock's RunUntil.
//
// Destroying the object ends the program (when it still runs) and waits for it, so no program outlives its
// test.
class PeerProgram {
public:
    // Starts `program` with `arguments`; throws std::runtime_error when it cannot be started.
    PeerProgram(const std::string& program, const std::vector<std::string>& arguments);
    ~PeerProgram();
    PeerProgram(const PeerProgram&) = delete;
    PeerProgram& operator=(const PeerProgram&) = delete;

    // The lines printed so far, without their line ends.
    std::vector<std::string> Lines() const;
    // Whether the program printed exactly this line.
    bool HasLine(const std::string& line) const;
    // Whether the program still runs.
    bool Running();

private:
    struct Process;
    void ReadLines();

    std::unique_ptr<Process> m_process;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::thread m_reader;
};

}  // namespace fltest
