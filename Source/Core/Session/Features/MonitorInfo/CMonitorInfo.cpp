#include "Core/Session/Features/MonitorInfo/CMonitorInfo.h"

#include <utility>

namespace flshared {
namespace {

std::mutex g_instanceMutex;
std::shared_ptr<CMonitorInfo> g_instance;

}  // namespace

std::shared_ptr<CMonitorInfo> CMonitorInfo::GetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = std::make_shared<CMonitorInfo>();
    return g_instance;
}

std::vector<MonitorSettings> CMonitorInfo::GetMonitors() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_monitors;
}

void CMonitorInfo::SetMonitors(std::vector<MonitorSettings> monitors) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_monitors = std::move(monitors);
}

void CMonitorInfo::ResetForTests() {
    std::shared_ptr<CMonitorInfo> old;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    old = std::move(g_instance);
}

}  // namespace flshared
