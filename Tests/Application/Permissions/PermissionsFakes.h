#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Application/Permissions/IOSPermissionsViewModel.h"
#include "Application/Permissions/IOSPermissionsViewModelFactory.h"
#include "Core/Session/Features/WindowBlacklist/IWindowBlacklist.h"

namespace fltest {

// A window black-list that appends "BlacklistWindow <id>" and "UnblacklistWindow <id> <flag>" to the log.
class RecordingWindowBlacklist : public flwindowblacklist::IWindowBlacklist {
public:
    explicit RecordingWindowBlacklist(std::shared_ptr<CallLog> log) : m_log(std::move(log)) {}

    void BlacklistWindow(uint64_t windowId) override {
        m_log->Add("BlacklistWindow " + std::to_string(windowId));
    }
    void UnblacklistWindow(uint64_t windowId, bool flag) override {
        m_log->Add("UnblacklistWindow " + std::to_string(windowId) + (flag ? " true" : " false"));
    }

private:
    std::shared_ptr<CallLog> m_log;
};

// A permissions view model with set statuses; a refresh keeps its ready callback until the test calls
// BecomeReady.
class FakePermissionsViewModel : public flapplication::IOSPermissionsViewModel {
public:
    explicit FakePermissionsViewModel(flapplication::OSPermissionsStatusModel status) : m_status(status) {}

    void updateStatusWithReadyCallback(std::function<void()> ready) override {
        ++refreshes;
        m_ready.push_back(std::move(ready));
    }
    flapplication::OSPermissionsStatusModel statusModel() const override { return m_status; }

    // Calls the kept ready callbacks, oldest first.
    void BecomeReady() {
        std::vector<std::function<void()>> ready;
        ready.swap(m_ready);
        for (auto& callback : ready) callback();
    }

    int refreshes = 0;

private:
    flapplication::OSPermissionsStatusModel m_status;
    std::vector<std::function<void()>> m_ready;
};

// Makes FakePermissionsViewModels with one set of statuses and keeps them for the test.
class FakePermissionsViewModelFactory : public flapplication::IOSPermissionsViewModelFactory {
public:
    explicit FakePermissionsViewModelFactory(flapplication::OSPermissionsStatusModel status)
        : m_status(status) {}

    std::shared_ptr<flapplication::IOSPermissionsViewModel> newViewModel() override {
        made.push_back(std::make_shared<FakePermissionsViewModel>(m_status));
        return made.back();
    }

    std::vector<std::shared_ptr<FakePermissionsViewModel>> made;

private:
    flapplication::OSPermissionsStatusModel m_status;
};

}  // namespace fltest
