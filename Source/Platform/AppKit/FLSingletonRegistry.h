#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace flplatform {

// The shared instances of the user-interface library that can be dropped when the application's objects
// are torn down (FLSingleton's own instances live until the process exits and are not among them). A
// shared instance registers how to drop itself when it is made; `resetSharedInstances` drops them all, in
// the reverse order of registration, and forgets them: an instance made again later registers again.
class FLSingletonRegistry {
public:
    using Drop = std::function<void()>;

    static void registerSharedInstance(std::string name, Drop drop);
    static void resetSharedInstances();
    // The names of the registered instances, in the order of registration.
    static std::vector<std::string> registeredNames();
};

}  // namespace flplatform
