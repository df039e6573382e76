#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/StatisticsEvents/CoreData/IUUIDReader.h"
#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"

namespace flsettings {
class ISettings;
}

namespace flclientstatistics {

// The process-wide state from which the common core data of statistics events is built, filled once when
// client statistics are set up: the settings (held weakly) with the connections to the client-ID settings,
// the cached client ID, the build version, the user-interface language function and the UUID reader. The
// version part of the core data is built once per process, at the first use, and never again.
//
// Any thread may call. The cached client ID (value and known-flag together) has a lock of its own; it is
// read and replaced only under that lock, while the settings are read outside every lock of this state, so
// a settings change handler on the settings' thread and a sender building core data never wait for each
// other's settings reads.
class GenericStatisticsWriter {
public:
    using LanguageFunction = std::function<std::wstring()>;

    // Stores the settings, connects to the changes of "ClientIdOfSession" and "ClientIDOfTSUser" (each
    // refreshes the cached client ID; earlier connections are dropped) and refreshes the cached ID once.
    static void SetSettingsPtr(const std::shared_ptr<flsettings::ISettings>& settings);
    static void SetBuildVersion(const flversion::BuildVersion& buildVersion);
    // The function yields the user-interface language; it is called for every core data.
    static void SetLanguageFunction(LanguageFunction languageFunction);
    // The reader of the statistics UUID; an empty pointer leaves "settings_uuid" out.
    static void SetUUIDReader(const std::shared_ptr<IUUIDReader>& uuidReader);

    // Reads the client ID from the settings (ReadClientId) and caches a non-zero result. Once known, the
    // cached ID stays known and is replaced only by another non-zero ID. Without settings nothing is read.
    static void RefreshClientId();
    // The cached client ID; nothing while none was known.
    static std::optional<uint32_t> GetCachedClientId();

    // The client ID as the settings give it now, without the cache: the current client ID, else the
    // setting "ClientIdOfSession" ("ClientIDOfTSUser" in a terminal-server user session); 0 when none is
    // known or there are no settings.
    static uint32_t ReadClientId(const std::shared_ptr<flsettings::ISettings>& settings);

    // Fills the field generic_information of the message (creating it when missing) with
    // CreateGenericCoreData and hands the message to the statistics hand-over.
    template <typename Message>
    static void SendEvent(const flhelper::StatisticsEvent& event, Message& message) {
        *message.mutable_generic_information() = CreateGenericCoreData();
        flhelper::SendStatisticsEvent(event, message);
    }

    // The common core data, filled from the process-wide state, the platform and the settings.
    static statisticsevents::fl::common::GenericCoreData CreateGenericCoreData();

    // Tests only: back to the state at process start (no settings and connections, client ID unknown, no
    // build version, language function or UUID reader, the version part not yet built).
    static void ResetForTests();
};

// The same as GenericStatisticsWriter::CreateGenericCoreData.
statisticsevents::fl::common::GenericCoreData CreateGenericCoreData();

}  // namespace flclientstatistics
