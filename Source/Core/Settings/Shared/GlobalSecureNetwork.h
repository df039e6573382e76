#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Std/nn.h"
#include "Core/SecureNetwork/Interface/ISecureNetwork.h"

namespace flclientbase {

// Makes the secure network in use at the moment of the call.
using SecureNetworkProvider = std::function<std::shared_ptr<flsecurenetwork::ISecureNetwork>()>;

// Installs the process-wide secure-network provider, replacing the one installed before (the
// user-interface IPC set-up installs the IPC secure network, the network start its own). Any thread may
// call; a call under way of GetGlobalSecureNetwork finishes with the provider it started with.
void SetGlobalCallbackHolder(SecureNetworkProvider provider);

// Calls the installed provider and returns what it made. Throws std::bad_function_call when nothing is
// installed, and std::logic_error("nn_checked nullable is null") when the provider made nothing. The
// provider runs without any lock held, so it may itself install another provider.
flstd::nn<std::shared_ptr<flsecurenetwork::ISecureNetwork>> GetGlobalSecureNetwork();

// Tests only: nothing installed again.
void ResetGlobalCallbackHolderForTests();

}  // namespace flclientbase
