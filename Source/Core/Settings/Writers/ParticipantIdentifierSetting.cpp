#include "Core/Settings/Writers/ParticipantIdentifierSetting.h"

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flsettings {

flhelper::ParticipantIdentifier ReadSettingParticipantIdentifier(const ISettings* settings,
                                                                 const std::wstring& name) {
    if (settings == nullptr) return flhelper::InvalidParticipantIdentifier;
    // The value itself, not the typed byte-array read: a name with nothing stored is the ordinary "nobody"
    // answer and must not log a failed read.
    const SettingValue value = settings->GetValue(name);
    const auto* bytes = std::get_if<flstd::ByteArrayTuple>(&value);
    if (bytes == nullptr || !bytes->second) return flhelper::InvalidParticipantIdentifier;
    return flhelper::ParticipantIdentifier::FromBytes(bytes->second.get(), bytes->first);
}

flhelper::ParticipantIdentifier ReadSettingParticipantIdentifier(const std::shared_ptr<ISettings>& settings,
                                                                 const std::wstring& name) {
    return ReadSettingParticipantIdentifier(settings.get(), name);
}

void WriteSettingParticipantIdentifier(ISettings* settings, const std::wstring& name,
                                       flhelper::ParticipantIdentifier identifier, int32_t option,
                                       int32_t changedBy) {
    if (settings == nullptr) return;
    settings->SetValue(name, SettingValue(identifier.Serialize().ToByteArrayTuple()), option,
                       static_cast<PropertyChangedBy>(changedBy));
}

void WriteSettingParticipantIdentifier(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                                       flhelper::ParticipantIdentifier identifier, int32_t option,
                                       int32_t changedBy) {
    WriteSettingParticipantIdentifier(settings.get(), name, identifier, option, changedBy);
}

}  // namespace flsettings
