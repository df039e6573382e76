#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourOneShot.h"

namespace flclientbase::CallbackWrapperBehaviour {

void OneShot::OnCall(IBehaviourAccess& access) { access.ResetCallback(); }

}  // namespace flclientbase::CallbackWrapperBehaviour
