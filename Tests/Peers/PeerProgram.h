#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fltest {

// A peer program in a process of its own, for tests that need the other side of a channel outside the test
// process. Its standard output is read line by line on a thread of this object and kept; its standard error
// goes to the test's. Tests wait for a line (such as "ready") with the simulated clock's RunUntil.
//
// Destroying the object ends the program (when it still runs) and waits for it, so no program outlives its
// test. Lines and HasLine may be called from any thread; the rest from the test's thread.
class PeerProgram {
public:
    // How long Wait and Terminate wait, in real time, for the program to end before they kill it.
    static constexpr std::chrono::milliseconds kEndLimit{20000};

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

    // Waits until the program ends and its last line was read, and answers its exit code: -1 when it was
    // ended by a signal. With the simulated clock installed, a program still running after `limit` fails
    // the test (RunUntil), is killed (SIGKILL) and answers -1. Once the program ended, every call answers
    // the same code.
    int Wait(std::chrono::milliseconds limit = kEndLimit);
    // Asks the program to end as it would be asked by the system (SIGTERM), when it still runs, and waits
    // for it as Wait does.
    int Terminate(std::chrono::milliseconds limit = kEndLimit);

private:
    struct Process;
    void ReadLines();

    std::unique_ptr<Process> m_process;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::thread m_reader;
    std::optional<int> m_exitCode;
};

}  // namespace fltest
