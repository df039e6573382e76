#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace flplatform {

// Starts external programs from an argument vector, never through a shell: argv[0] names the program (a
// name without "/" is looked up in PATH) and every argument reaches it unchanged, whatever characters it
// holds. A child that cannot execute its program ends at once with status 127.
class CommandRunner {
public:
    struct Outcome {
        // The child process was created.
        bool started = false;
        // Waited runs only: the exit status of the program (127 when it could not be executed), or
        // std::nullopt when it ended through a signal.
        std::optional<int> exitStatus;
    };

    // What the test seam receives instead of a real start.
    struct Invocation {
        std::vector<std::string> argv;
        bool wait = false;
        bool operator==(const Invocation&) const = default;
    };
    using Hook = std::function<Outcome(const Invocation&)>;

    // Starts the program and returns without waiting; the child is reaped in the background so that it
    // leaves no zombie. An empty vector starts nothing.
    static Outcome Start(const std::vector<std::string>& argv);
    // Starts the program and waits for it to end.
    static Outcome Run(const std::vector<std::string>& argv);
    // Start or Run, as `wait` says.
    static Outcome Execute(const std::vector<std::string>& argv, bool wait);

    // Tests only: every start goes to the hook instead of creating a process.
    static void SetHookForTests(Hook hook);
    // Tests only: real starts again.
    static void ResetForTests();
};

}  // namespace flplatform
