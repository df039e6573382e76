#include "Application/MessageBoxes/IpcMessageBoxCommandHandler.h"

#include <mutex>
#include <utility>

namespace flgui {
namespace {

std::mutex g_observerMutex;
IpcMessageBoxCommandHandler::CreateObserver g_observer;

}  // namespace

std::shared_ptr<IpcMessageBoxCommandHandler> IpcMessageBoxCommandHandler::Create(
    flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> interProcess,
    flstd::nn<std::shared_ptr<flsettings::ISettings>> settings,
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
    std::weak_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler) {
    auto handler = std::make_shared<IpcMessageBoxCommandHandler>(
        interProcess.as_nullable(), settings.as_nullable(), std::move(creativeBackend),
        std::move(statisticsHandler));
    CreateObserver observer;
    {
        std::lock_guard lock(g_observerMutex);
        observer = g_observer;
    }
    if (observer) observer(*handler);
    return handler;
}

void IpcMessageBoxCommandHandler::SetCreateObserverForTests(CreateObserver observer) {
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

IpcMessageBoxCommandHandler::IpcMessageBoxCommandHandler(
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
    std::weak_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler)
    : m_interProcess(std::move(interProcess)),
      m_settings(std::move(settings)),
      m_creativeBackend(std::move(creativeBackend)),
      m_statisticsHandler(std::move(statisticsHandler)) {}

}  // namespace flgui
