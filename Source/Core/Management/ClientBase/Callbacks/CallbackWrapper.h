#pragma once

#include <boost/format.hpp>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourMandatoryOneShot.h"
#include "Core/Management/ClientBase/Callbacks/IBehaviourAccess.h"

namespace flclientbase {

// A completion callback guarded by the lifetime of the object that owns the request (the trackee) and
// delivered through a dispatcher. What a call and the destruction do is the behaviour's business
// (CallbackWrapperBehaviour::Default, OneShot, MandatoryOneShot). Always held by a std::shared_ptr made by
// Factory.
//
// A wrapper may be called on any thread; calls of one wrapper are serialised, so a one-shot wrapper
// called from two threads at once still delivers once.
template <class Behaviour, class... Args>
class CallbackWrapper final : public CallbackWrapperBehaviour::IBehaviourAccess {
    struct Token {};

public:
    using Callback = std::function<void(Args...)>;

    // A new wrapper with a default-made behaviour. Only the callback is checked: an empty one is logged at
    // 300 and gives an empty pointer. An empty dispatcher or trackee shows only when the wrapper is called.
    static std::shared_ptr<CallbackWrapper> Factory(std::weak_ptr<IDispatcher> dispatcher,
                                                    std::weak_ptr<void> trackee, Callback callback,
                                                    std::wstring context) {
        if (!callback) {
            FL_LOG_FORMAT(LogLevelError, boost::wformat(L"%1%: [Context: %2%] Invalid Parameters") %
                                             L"CallbackWrapper::Factory" % context);
            return nullptr;
        }
        return std::make_shared<CallbackWrapper>(Token{}, std::move(dispatcher), std::move(trackee),
                                                 std::move(callback), std::move(context));
    }

    CallbackWrapper(Token, std::weak_ptr<IDispatcher> dispatcher, std::weak_ptr<void> trackee,
                    Callback callback, std::wstring context)
        : m_dispatcher(std::move(dispatcher)),
          m_trackee(std::move(trackee)),
          m_callback(std::move(callback)),
          m_context(std::move(context)) {}

    // Reports through the behaviour before any member goes; the callback is never run from here.
    ~CallbackWrapper() override { m_behaviour.OnDestructor(*this); }

    // Hands a call of a copy of the callback with copies of the arguments to the behaviour, which delivers
    // it through the dispatcher (or an empty call when the callback is gone).
    void operator()(Args... args) {
        std::lock_guard lock(m_mutex);
        std::function<void()> call;
        if (m_callback) {
            call = [callback = m_callback, ... arguments = std::decay_t<Args>(args)]() mutable {
                callback(arguments...);
            };
        }
        m_behaviour.Call(*this, std::move(call));
    }

    // IBehaviourAccess
    void ResetCallback() override {
        std::lock_guard lock(m_mutex);
        m_callback = nullptr;
    }
    bool HasCallback() const override {
        std::lock_guard lock(m_mutex);
        return static_cast<bool>(m_callback);
    }
    std::weak_ptr<IDispatcher> GetDispatcher() const override { return m_dispatcher; }
    std::weak_ptr<void> GetTrackee() const override { return m_trackee; }
    std::wstring GetContext() const override { return L"[Context: " + m_context + L"]"; }

private:
    Behaviour m_behaviour;
    const std::weak_ptr<IDispatcher> m_dispatcher;
    const std::weak_ptr<void> m_trackee;
    // Recursive: the behaviour resets the callback from inside operator().
    mutable std::recursive_mutex m_mutex;
    Callback m_callback;
    const std::wstring m_context;
};

}  // namespace flclientbase
