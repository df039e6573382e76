#include "Peers/PeerProgram.h"

#include <signal.h>

#include <algorithm>
#include <boost/process/args.hpp>
#include <boost/process/child.hpp>
#include <boost/process/io.hpp>
#include <boost/process/pipe.hpp>
// The wait-status macros (WIFEXITED, WEXITSTATUS) come with <stdlib.h> as well.
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "Support/SimulatedClock.h"

namespace fltest {

struct PeerProgram::Process {
    boost::process::ipstream output;
    boost::process::child child;
};

PeerProgram::PeerProgram(const std::string& program, const std::vector<std::string>& arguments)
    : m_process(std::make_unique<Process>()) {
    std::error_code error;
    m_process->child = boost::process::child(program, boost::process::args(arguments),
                                             boost::process::std_out > m_process->output, error);
    if (error) throw std::runtime_error("cannot start " + program + ": " + error.message());
    m_reader = std::thread([this] { ReadLines(); });
}

PeerProgram::~PeerProgram() {
    std::error_code error;
    // The program's end closes its output, which ends the reader.
    if (m_process->child.running(error)) m_process->child.terminate(error);
    m_process->child.wait(error);
    if (m_reader.joinable()) m_reader.join();
}

void PeerProgram::ReadLines() {
    std::string line;
    while (std::getline(m_process->output, line)) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
}

std::vector<std::string> PeerProgram::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool PeerProgram::HasLine(const std::string& line) const {
    std::lock_guard lock(m_mutex);
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

bool PeerProgram::Running() {
    std::error_code error;
    return m_process->child.running(error);
}

int PeerProgram::Wait(std::chrono::milliseconds limit) {
    if (m_exitCode) return *m_exitCode;
    std::error_code error;
    // running() reaps the program without blocking once it has ended. A program that hangs must not hang
    // the test: with the simulated clock installed the wait is bounded (RunUntil fails the test at the
    // limit) and ends in a kill; without it, the test runner's time-out bounds the blocking wait below.
    if (auto* clock = SimulatedClock::Installed()) {
        clock->RunUntil([&] { return !m_process->child.running(error); }, limit);
        if (m_process->child.running(error)) m_process->child.terminate(error);
    }
    m_process->child.wait(error);
    const int status = m_process->child.native_exit_code();
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The program's end closed its output: the reader reads what is left and ends.
    if (m_reader.joinable()) m_reader.join();
    return *m_exitCode;
}

int PeerProgram::Terminate(std::chrono::milliseconds limit) {
    std::error_code error;
    if (!m_exitCode && m_process->child.running(error)) ::kill(m_process->child.id(), SIGTERM);
    return Wait(limit);
}

}  // namespace fltest
