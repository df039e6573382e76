#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourMandatoryOneShot.h"

#include <boost/format.hpp>
#include <exception>

#include "Core/Helper/Logging/Logging.h"

namespace flclientbase::CallbackWrapperBehaviour {

namespace {
constexpr const wchar_t* kName = L"CallbackWrapperBehaviour::MandatoryOneShot::OnDestructor";
}

void MandatoryOneShot::OnDestructor(IBehaviourAccess& access) noexcept {
    try {
        if (!access.HasCallback()) return;
        if (access.GetTrackee().lock()) {
            FL_LOG_FORMAT(LogLevelWarning,
                          boost::wformat(L"%1%: %2% callback was not called and trackee still exists") %
                              kName % access.GetContext());
        } else {
            FL_LOG_FORMAT(LogLevelInfo, boost::wformat(L"%1%: %2% trackee expired, callback was not called") %
                                            kName % access.GetContext());
        }
    } catch (...) {
        // A destructor's report must not end the process: a failing log line is lost.
    }
}

}  // namespace flclientbase::CallbackWrapperBehaviour
