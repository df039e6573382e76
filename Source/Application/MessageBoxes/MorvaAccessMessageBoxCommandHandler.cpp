#include "Application/MessageBoxes/MorvaAccessMessageBoxCommandHandler.h"

#include <mutex>
#include <utility>

namespace flgui {
namespace {

std::mutex g_observerMutex;
MorvaAccessMessageBoxCommandHandler::CreateObserver g_observer;

}  // namespace

std::shared_ptr<MorvaAccessMessageBoxCommandHandler> MorvaAccessMessageBoxCommandHandler::Create(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> interProcess) {
    auto handler = std::make_shared<MorvaAccessMessageBoxCommandHandler>(std::move(backendRoot),
                                                                         interProcess.as_nullable());
    CreateObserver observer;
    {
        std::lock_guard lock(g_observerMutex);
        observer = g_observer;
    }
    if (observer) observer(*handler);
    return handler;
}

void MorvaAccessMessageBoxCommandHandler::SetCreateObserverForTests(CreateObserver observer) {
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

MorvaAccessMessageBoxCommandHandler::MorvaAccessMessageBoxCommandHandler(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess)
    : m_backendRoot(std::move(backendRoot)), m_interProcess(std::move(interProcess)) {}

}  // namespace flgui
