#pragma once

#include <boost/signals2/signal.hpp>
#include <memory>
#include <mutex>
#include <vector>

#include "Core/Settings/MID/IMID.h"
#include "Core/Settings/MID/IMIDHandling.h"
#include "Core/Settings/MID/RebootHash.h"

namespace flsettings {
class ISettings;
}

namespace flmid {

// The machine identifier over registered handlings. The history is built once at construction (version ->
// the handling's identifier) and not stored; the current version lives in the setting "MIDVersion" and the
// force-update flags in "MIDForceUpdate" of the given settings (without settings: version 0, flags 0).
class MID : public IMID {
public:
    MID(std::shared_ptr<flsettings::ISettings> settings,
        const std::vector<std::shared_ptr<IMIDHandling>>& handlings, std::shared_ptr<RebootHash> rebootHash);

    // The edition's force-update flag; 0 in every edition of this program.
    static uint32_t GetEditionForceUpdateFlag();

    // The identifier of the current version; when the history has none for it, that of version 0, and
    // an empty text when there is none either.
    std::wstring GetMIDString() const override;
    int32_t GetMIDVersion() const override;
    void SetMIDVersion(int32_t version) override;
    int32_t GetMaxSupportedMIDVersion() const override { return MaxSupportedMIDVersion; }
    uint32_t GetMIDFlags() const override { return MIDFlags; }
    uint32_t GetMIDForceUpdateFlags() const override;
    void ResetMIDForceUpdate() override;
    MIDHistory GetMIDHistory() const override;
    boost::uuids::uuid GetRebootHash() const override;
    std::wstring GetRebootHashText() const override;
    boost::signals2::connection ConnectMIDVersionChanged(std::function<void(int32_t)> slot) override;

private:
    static int32_t Sanitise(int32_t version);

    mutable std::mutex m_mutex;
    std::shared_ptr<flsettings::ISettings> m_settings;
    MIDHistory m_history;
    std::shared_ptr<RebootHash> m_rebootHash;
    boost::signals2::signal<void(int32_t)> m_versionChanged;
};

}  // namespace flmid
