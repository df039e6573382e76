#include "Core/Management/ClientBase/Callbacks/IOServiceStrandDispatcher.h"

#include <utility>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"

namespace flclientbase {

IOServiceStrandDispatcher::IOServiceStrandDispatcher()
    : m_strand(std::make_unique<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService(),
                                                            "IOServiceStrandDispatcher")) {}

IOServiceStrandDispatcher::~IOServiceStrandDispatcher() = default;

void IOServiceStrandDispatcher::Post(Call call) { m_strand->Post(std::move(call)); }

void IOServiceStrandDispatcher::Dispatch(Call call) { m_strand->Dispatch(std::move(call)); }

bool IOServiceStrandDispatcher::IsCurrentThread() { return m_strand->RunningInThisThread(); }

}  // namespace flclientbase
