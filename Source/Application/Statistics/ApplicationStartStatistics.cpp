#include "Application/Statistics/ApplicationStartStatistics.h"

#include <exception>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"
#include "StatisticsEvents/FL/Common/ApplicationStartStatistics.pb.h"

namespace flapplication {
namespace {

using flclientstatistics::ClientEvent;
using flclientstatistics::ClientStatisticsEvents;

std::mutex g_instanceMutex;
std::shared_ptr<ApplicationStartStatistics> g_instance;

}  // namespace

ApplicationStartStatistics::ApplicationStartStatistics() = default;
ApplicationStartStatistics::~ApplicationStartStatistics() = default;

void ApplicationStartStatistics::Init(const std::shared_ptr<IApplicationStartStatisticComponent>& component) {
    std::shared_ptr<ApplicationStartStatistics> instance;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        if (!g_instance) g_instance = std::make_shared<ApplicationStartStatistics>();
        instance = g_instance;
    }
    if (!component) return;

    // No lock is held here: an event that is already enabled is reported, and the instance released, inside
    // the registration.
    std::weak_ptr<ApplicationStartStatistics> weak = instance;
    flstd::SignalConnection registration =
        flclientstatistics::StatisticsConfiguration::RegisterStatisticsEvent(
            ClientStatisticsEvents::Get(ClientEvent::APP_START_STAT),
            [weak, component](const flhelper::StatisticsEvent&, bool enabled) {
                if (!enabled) return;
                if (const auto self = weak.lock()) self->OnEventEnabled(component);
            },
            true);

    std::lock_guard<std::mutex> lock(instance->m_mutex);
    // Once sent, the registration is no longer wanted and ends with this function.
    if (!instance->m_sent) std::swap(instance->m_registration, registration);
}

std::shared_ptr<ApplicationStartStatistics> ApplicationStartStatistics::GetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return g_instance;
}

void ApplicationStartStatistics::Release() {
    // Destroyed after the lock is released: its registration ends in its destructor.
    std::shared_ptr<ApplicationStartStatistics> old;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    old = std::move(g_instance);
}

void ApplicationStartStatistics::ResetForTests() { Release(); }

void ApplicationStartStatistics::OnEventEnabled(
    const std::shared_ptr<IApplicationStartStatisticComponent>& component) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_sent) return;
        m_sent = true;
    }
    try {
        statisticsevents::fl::common::ApplicationStartStatistics message;
        component->FillApplicationStartStatistics(message);
        *message.mutable_generic_information() = flclientstatistics::CreateGenericCoreData();
        flhelper::SendStatisticsEvent(ClientStatisticsEvents::Get(ClientEvent::APP_START_STAT), message);
    } catch (const std::exception& error) {
        LogException(L"ApplicationStartStatistics::OnEventEnabled: the report was not sent", error);
    }
    ReleaseInstance();
}

void ApplicationStartStatistics::ReleaseInstance() {
    // The instance dies outside the lock, once its last holder lets go.
    std::shared_ptr<ApplicationStartStatistics> released;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance.get() == this) released = std::move(g_instance);
}

}  // namespace flapplication
