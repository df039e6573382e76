#include "Peers/PeerProgram.h"

#include <algorithm>
#include <boost/process/args.hpp>
#include <boost/process/child.hpp>
#include <boost/process/io.hpp>
#include <boost/process/pipe.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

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
    m_reader.join();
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

}  // namespace fltest
