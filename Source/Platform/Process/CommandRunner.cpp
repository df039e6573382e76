#include "Platform/Process/CommandRunner.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

extern char** environ;

namespace flplatform {
namespace {

std::mutex g_hookMutex;
CommandRunner::Hook g_hook;

std::optional<CommandRunner::Hook> CurrentHook() {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    if (!g_hook) return std::nullopt;
    return g_hook;
}

// Waits for the child, retrying when a signal interrupts the wait.
std::optional<int> WaitForChild(pid_t pid, bool* reaped) {
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    *reaped = result == pid;
    if (!*reaped || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace

CommandRunner::Outcome CommandRunner::Start(const std::vector<std::string>& argv) {
    return Execute(argv, false);
}

CommandRunner::Outcome CommandRunner::Run(const std::vector<std::string>& argv) {
    return Execute(argv, true);
}

CommandRunner::Outcome CommandRunner::Execute(const std::vector<std::string>& argv, bool wait) {
    if (auto hook = CurrentHook()) return (*hook)(Invocation{argv, wait});
    Outcome outcome;
    if (argv.empty() || argv.front().empty()) return outcome;

    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    // posix_spawn creates the child and replaces it with the program in one step: when the program
    // cannot be executed the child ends with status 127 before running any of our code, and the spawn
    // reports the error.
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (error != 0) {
        // Some C libraries report the failed exec only through the child's exit status; a child that was
        // created anyway must still be reaped.
        if (pid > 0) {
            bool reaped = false;
            WaitForChild(pid, &reaped);
        }
        return outcome;
    }
    outcome.started = true;
    if (wait) {
        bool reaped = false;
        outcome.exitStatus = WaitForChild(pid, &reaped);
    } else {
        std::thread([pid] {
            bool reaped = false;
            WaitForChild(pid, &reaped);
        }).detach();
    }
    return outcome;
}

void CommandRunner::SetHookForTests(Hook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

void CommandRunner::ResetForTests() { SetHookForTests(nullptr); }

}  // namespace flplatform
