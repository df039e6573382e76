#pragma once

#include <cstdint>

namespace flsettings {
class ISettings;
}

// The supported-feature words the client announces, adjusted by its settings and its edition.
namespace flclientbase {

// The first feature word: GetSupportedFeatures1 with 0x100000 set when "HideOnlineStateOfFL" is true, 0x40
// cleared when "ChatToThisMachine" is false and, when the word has 0x2000000 (managed device), 0x8000000 set
// when "IsManagedDevice" is true. Settings are read through the boolean getter (false when unset).
uint32_t ComputeSupportedFeatureFlags(const flsettings::ISettings& clientSettings);

// The caller allows the feature and the edition rule of the same number holds.
bool IsEditionFeatureAllowed23(bool allow);
bool IsEditionFeatureAllowed24(bool allow);
bool IsEditionFeatureAllowed26(bool allow);

// The second feature word: GetSupportedFeatures2 with 0x2 and 0x10000 cleared unless feature 26 is
// allowed, 0x80 unless feature 23 is, 0x4000 unless feature 24 is.
uint32_t ComputeEditionFeatureFlags(bool allow);

}  // namespace flclientbase
