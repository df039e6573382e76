#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Version/BuildVersion.h"

namespace flsettings {
class ISettings;
}  // namespace flsettings

namespace flhelper {

// The facts about the client and its machine that head the main log each time the network starts: start
// time, version, ids, log level, servers, processor, system, addresses, machine identifier, proxy and
// platform details, collected as (label, value) lines and written as one record whatever the log level.
//
// Settings are read through the settings interface: an int setting that is missing or of another kind reads
// as 0, a text setting as "". Created through Create, which makes the platform's variant
// (StartupInfoOSX); not copyable.
class StartupInfo {
public:
    // One header line: the label ("Start:") and its value.
    using Line = std::pair<std::wstring, std::wstring>;
    using Lines = std::vector<Line>;
    // Answers the machine identifier and its version; either may be empty.
    using MachineIdProvider = std::function<std::pair<std::wstring, std::wstring>()>;

    // Labels are left-aligned in a field of this many characters.
    static constexpr std::size_t LabelWidth = 20;
    // The level the header record is written at.
    static constexpr int HeaderLogLevel = 100;

    virtual ~StartupInfo();

    StartupInfo(const StartupInfo&) = delete;
    StartupInfo& operator=(const StartupInfo&) = delete;

    // Collects the lines and writes them as one record at 100 to the main log, which takes it whatever the
    // level in force; the level is neither tested nor changed, and "Loglevel:" shows the level in force.
    // Without a settings object nothing is collected and a line at 300 tells so.
    static void WriteLogHeader(const std::shared_ptr<flsettings::ISettings>& settings,
                               const MachineIdProvider& machineIdProvider,
                               const flversion::BuildVersion& buildVersion);

    // The platform's start-up information; an empty pointer when settings is empty. An empty provider
    // counts as one that answers two empty texts.
    static std::shared_ptr<StartupInfo> Create(const std::shared_ptr<flsettings::ISettings>& settings,
                                               MachineIdProvider machineIdProvider, std::wstring logLevelText,
                                               const flversion::BuildVersion& buildVersion);

    // The header lines in their order (see the .cpp for each value).
    static Lines CollectLines(const StartupInfo& info);

    // The record's text: a line break, then for every line the label padded with blanks to LabelWidth
    // characters, the value and a line break. A label of LabelWidth characters or more is followed by one
    // blank.
    static std::wstring ComposeText(const Lines& lines);

protected:
    StartupInfo(std::shared_ptr<flsettings::ISettings> settings, MachineIdProvider machineIdProvider,
                std::wstring logLevelText, const flversion::BuildVersion& buildVersion);

    // Lines only the platform variant knows; the base adds nothing.
    virtual void AddPlatformLines(Lines& lines) const;
    // "OS:": the system's version text and " (64-bit)" or " (32-bit)" by the processor.
    virtual void AddOsLine(Lines& lines) const;

    int32_t IntSetting(const std::wstring& name) const;
    std::wstring TextSetting(const std::wstring& name) const;

private:
    std::shared_ptr<flsettings::ISettings> m_settings;
    MachineIdProvider m_machineIdProvider;
    std::wstring m_logLevelText;
    flversion::BuildVersion m_buildVersion;
};

}  // namespace flhelper
