#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <utility>

#include "Application/Core/CallLog.h"
#include "Application/GUIState/CConnectingState.h"
#include "Application/GUIState/GUIStateManager.h"
#include "Application/GUIState/IDLabelContent.h"
#include "Application/GUIState/MeetingConnectionState.h"
#include "Core/Backend/AccountPictureCache/IAccountPictureCache.h"
#include "Core/Session/MeetingSession/FLUISessionManager.h"

namespace fltest {

// The name a GUI state is logged under.
inline std::string GUIStateName(const flgui::IGUIState& state) {
    if (dynamic_cast<const flgui::IDLabelContent*>(&state)) return "IDLabelContent";
    if (dynamic_cast<const flgui::MeetingConnectionState*>(&state)) return "MeetingConnectionState";
    if (dynamic_cast<const flgui::CConnectingState*>(&state)) return "CConnectingState";
    return "other";
}

// The GUI state manager, logging each operation (and each state it starts) before doing what the real one
// does.
class RecordingGUIStateManager : public flgui::GUIStateManager {
public:
    RecordingGUIStateManager(CallLog& log, std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc)
        : GUIStateManager(std::move(ipc)), m_log(log) {}

    // Installs a creator that makes recording managers; the last one made is kept in `made`.
    static void Install(CallLog& log, std::shared_ptr<RecordingGUIStateManager>& made) {
        flgui::GUIStateManager::SetCreator(
            [&log, &made](std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc) {
                log.Add("gui.Create");
                made = std::make_shared<RecordingGUIStateManager>(log, std::move(ipc));
                return made;
            });
    }

    void AddState(std::shared_ptr<flgui::IGUIState> state) override {
        m_log.Add("gui.AddState:" + (state ? GUIStateName(*state) : std::string("empty")));
        GUIStateManager::AddState(std::move(state));
    }
    void InitializeStates() override {
        m_log.Add("gui.InitializeStates");
        for (const auto& state : States()) m_log.Add("gui.Start:" + GUIStateName(*state));
        GUIStateManager::InitializeStates();
    }
    void Shutdown() override {
        m_log.Add("gui.Shutdown");
        GUIStateManager::Shutdown();
    }

private:
    CallLog& m_log;
};

// The UI session manager of the meeting windows, logging each operation before doing what the stand-in does.
class RecordingUISessionManager : public flapplication::FLUISessionManager {
public:
    RecordingUISessionManager(CallLog& log, flstd::nn<std::shared_ptr<SessionManager>> sessionManager)
        : FLUISessionManager(std::move(sessionManager)), m_log(log) {}

    // Installs a creator that makes recording managers; the last one made is kept in `made`.
    static void Install(CallLog& log, std::shared_ptr<RecordingUISessionManager>& made) {
        flapplication::FLUISessionManager::SetCreator(
            [&log, &made](flstd::nn<std::shared_ptr<SessionManager>> sessionManager) {
                log.Add("uisession.initWithSessionManager");
                made = std::make_shared<RecordingUISessionManager>(log, std::move(sessionManager));
                return made;
            });
    }

    void addClientUISessionFactory(std::shared_ptr<flapplication::FLUISessionFactory> factory) override {
        m_log.Add("uisession.addClientUISessionFactory:" +
                  (factory ? std::to_string(factory->uiSessionFactoryType()) : std::string("empty")));
        FLUISessionManager::addClientUISessionFactory(std::move(factory));
    }
    void addServerUISessionFactory(std::shared_ptr<flapplication::FLUISessionFactory> factory) override {
        m_log.Add("uisession.addServerUISessionFactory:" +
                  (factory ? std::to_string(factory->uiSessionFactoryType()) : std::string("empty")));
        FLUISessionManager::addServerUISessionFactory(std::move(factory));
    }
    void leaveAllClientSessions() override { m_log.Add("uisession.leaveAllClientSessions"); }
    void leaveAllServerSessions() override { m_log.Add("uisession.leaveAllServerSessions"); }

private:
    CallLog& m_log;
};

// An account-picture cache that keeps the first folder it is given, as the cache does, and logs every one.
class FolderKeepingAccountPictureCache : public flguibackend::AccountPictureCache::IAccountPictureCache {
public:
    explicit FolderKeepingAccountPictureCache(CallLog& log) : m_log(log) {}

    std::shared_ptr<flguibackend::AccountPictureCache::AccountPicture> GetPicture(
        const std::shared_ptr<flguibackend::AccountPictureCache::AccountPictureRequest>&) override {
        return nullptr;
    }
    flstd::SignalConnection ConnectPictureChanged(PictureChangedCallback) override { return {}; }
    void SetCachePath(const std::string& path) override {
        m_log.Add("cache.SetCachePath:" + path);
        std::lock_guard lock(m_mutex);
        if (m_folder.empty()) m_folder = path;
    }
    std::string Folder() const {
        std::lock_guard lock(m_mutex);
        return m_folder;
    }

private:
    CallLog& m_log;
    mutable std::mutex m_mutex;
    std::string m_folder;
};

}  // namespace fltest
