#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Participant/ParticipantIdentifier.h"
#include "Core/Settings/Interface/ISettings.h"

// Participant identifiers kept as settings: the 8 bytes of the identifier's value, little-endian, as a
// byte-array value (the form the participant code reads back from a settings value).
namespace flsettings {

// The identifier stored under the name: its effective value when that is a byte array of exactly 8 bytes;
// the invalid identifier when nothing is stored, the value has another kind or length, or there is no
// settings object. Logs nothing.
flhelper::ParticipantIdentifier ReadSettingParticipantIdentifier(const ISettings* settings,
                                                                 const std::wstring& name);
flhelper::ParticipantIdentifier ReadSettingParticipantIdentifier(const std::shared_ptr<ISettings>& settings,
                                                                 const std::wstring& name);

// Stores the identifier (the invalid one too: 8 zero bytes) through ISettings::SetValue with the option and
// change source passed on. Without a settings object nothing happens.
void WriteSettingParticipantIdentifier(ISettings* settings, const std::wstring& name,
                                       flhelper::ParticipantIdentifier identifier, int32_t option = 0,
                                       int32_t changedBy = 0);
void WriteSettingParticipantIdentifier(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                                       flhelper::ParticipantIdentifier identifier, int32_t option = 0,
                                       int32_t changedBy = 0);

}  // namespace flsettings
