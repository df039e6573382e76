#pragma once

namespace flplatform {

// Base of classes that have one instance per process, created on first use:
//
//     class Registry : public FLSingleton<Registry> { ... };
//     Registry::sharedInstance().Add(...);
//
// A class that keeps its constructor private names FLSingleton<itself> a friend. Concurrent first calls
// create the instance once; it is destroyed with the other static objects at exit.
template <class T>
class FLSingleton {
public:
    static T& sharedInstance() {
        static T instance;
        return instance;
    }

    FLSingleton(const FLSingleton&) = delete;
    FLSingleton& operator=(const FLSingleton&) = delete;

protected:
    FLSingleton() = default;
    ~FLSingleton() = default;
};

}  // namespace flplatform
