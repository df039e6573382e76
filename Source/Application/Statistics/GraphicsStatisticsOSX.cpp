#include "Application/Statistics/GraphicsStatisticsOSX.h"

#include <exception>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Session/Features/MonitorInfo/CMonitorInfo.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"
#include "Platform/System/FLGraphicsAdapter.h"
#include "StatisticsEvents/FL/Common/GraphicsStatistics.pb.h"

namespace flgui {
namespace {

using flclientstatistics::ClientEvent;
using flclientstatistics::ClientStatisticsEvents;

std::mutex g_instanceMutex;
std::shared_ptr<GraphicsStatisticsOSX> g_instance;

}  // namespace

GraphicsStatisticsOSX::GraphicsStatisticsOSX() = default;
GraphicsStatisticsOSX::~GraphicsStatisticsOSX() = default;

void GraphicsStatisticsOSX::Init() {
    std::shared_ptr<GraphicsStatisticsOSX> instance;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        if (!g_instance) g_instance = std::make_shared<GraphicsStatisticsOSX>();
        instance = g_instance;
    }

    // No lock is held here: an event that is already enabled is reported, and the instance released, inside
    // the registration.
    std::weak_ptr<GraphicsStatisticsOSX> weak = instance;
    flstd::SignalConnection registration =
        flclientstatistics::StatisticsConfiguration::RegisterStatisticsEvent(
            ClientStatisticsEvents::Get(ClientEvent::GUI_GRA_STAT),
            [weak](const flhelper::StatisticsEvent&, bool enabled) {
                if (!enabled) return;
                if (const auto self = weak.lock()) self->OnEventEnabled();
            },
            true);

    std::lock_guard<std::mutex> lock(instance->m_mutex);
    // Once sent, the registration is no longer wanted and ends with this function.
    if (!instance->m_sent) std::swap(instance->m_registration, registration);
}

std::shared_ptr<GraphicsStatisticsOSX> GraphicsStatisticsOSX::GetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return g_instance;
}

void GraphicsStatisticsOSX::Release() { ResetForTests(); }

void GraphicsStatisticsOSX::ResetForTests() {
    std::shared_ptr<GraphicsStatisticsOSX> old;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    old = std::move(g_instance);
}

void GraphicsStatisticsOSX::FillGraphicsAdapters(statisticsevents::fl::common::GraphicsStatistics& message) {
    for (const flplatform::FLGraphicsAdapter& adapter : flplatform::FLGraphicsAdapter::graphicsAdapters()) {
        auto* entry = message.add_graphic_adapters();
        entry->set_description(adapter.title);
        entry->set_vendor_id(adapter.vendorId);
        entry->set_device_id(adapter.deviceId);
        entry->set_subsystem_id(adapter.subsystemId);
        entry->set_revision_id(adapter.revisionId);
    }
}

void GraphicsStatisticsOSX::FillMonitors(statisticsevents::fl::common::GraphicsStatistics& message) {
    for (const flshared::MonitorSettings& monitor : flshared::CMonitorInfo::GetInstance()->GetMonitors()) {
        auto* entry = message.add_monitors();
        entry->set_width(static_cast<uint32_t>(monitor.width));
        entry->set_height(static_cast<uint32_t>(monitor.height));
        entry->set_bits_per_pixel(static_cast<uint32_t>(monitor.bitsPerPixel));
        entry->set_physical_dpi(static_cast<float>(monitor.physicalDpi));
    }
}

void GraphicsStatisticsOSX::OnEventEnabled() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_sent) return;
        m_sent = true;
    }
    try {
        statisticsevents::fl::common::GraphicsStatistics message;
        FillGraphicsAdapters(message);
        FillMonitors(message);
        *message.mutable_generic_information() = flclientstatistics::CreateGenericCoreData();
        flhelper::SendStatisticsEvent(ClientStatisticsEvents::Get(ClientEvent::GUI_GRA_STAT), message);
    } catch (const std::exception& error) {
        LogException(L"GraphicsStatisticsOSX::OnEventEnabled: the report was not sent", error);
    }
    ReleaseInstance();
}

void GraphicsStatisticsOSX::ReleaseInstance() {
    // The instance dies outside the lock, once its last holder lets go.
    std::shared_ptr<GraphicsStatisticsOSX> released;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance.get() == this) released = std::move(g_instance);
}

}  // namespace flgui
