#pragma once

namespace flplatform {

// Marks the calling thread as running a handler (of an I/O service, a strand, the background queue or the
// main loop) for the life of the object. Scopes nest.
class HandlerScope {
public:
    HandlerScope() noexcept;
    ~HandlerScope();

    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

    // How many scopes the calling thread is inside.
    static int Depth() noexcept;
};

}  // namespace flplatform
