#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourDefault.h"

#include <boost/format.hpp>
#include <memory>
#include <utility>

#include "Core/Helper/Logging/Logging.h"

namespace flclientbase::CallbackWrapperBehaviour {

namespace {
constexpr const wchar_t* kCallName = L"CallbackWrapperBehaviour::Default::Call";
}

void Default::OnDestructor(IBehaviourAccess& /*access*/) noexcept {}

void Default::OnCall(IBehaviourAccess& /*access*/) {}

void Default::Call(IBehaviourAccess& access, std::function<void()> call) {
    // Strong references only for the length of this call: the posted call holds neither.
    std::shared_ptr<void> trackee = access.GetTrackee().lock();
    if (!trackee) {
        if (call) {
            FL_LOG_FORMAT(LogLevelVerbose, boost::wformat(L"%1%: %2% trackee expired, resetting callback") %
                                               kCallName % access.GetContext());
            access.ResetCallback();
        } else {
            FL_LOG_FORMAT(LogLevelVerbose,
                          boost::wformat(L"%1%: %2% trackee expired, callback already reset") % kCallName %
                              access.GetContext());
        }
        return;
    }
    if (!call) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"%1%: %2% cb is null") % kCallName % access.GetContext());
        return;
    }
    std::shared_ptr<IDispatcher> dispatcher = access.GetDispatcher().lock();
    if (!dispatcher) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"%1%: %2% dispatcher is null") % kCallName % access.GetContext());
        return;
    }
    OnCall(access);
    dispatcher->Post(std::move(call));
}

}  // namespace flclientbase::CallbackWrapperBehaviour
