#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Helper/Signals/ReadOnlyObservableProperty.h"

namespace flapplication {

// What the preference views edit of an access-control rule set: compare, load from and store to the
// settings, take over another rule set's values, and the keys that lock or compare it. Observers reach a
// property through integerProperty/boolProperty by its key. Used on the main thread only.
class FLAccessControlViewModel {
public:
    virtual ~FLAccessControlViewModel();

    FLAccessControlViewModel(const FLAccessControlViewModel&) = delete;
    FLAccessControlViewModel& operator=(const FLAccessControlViewModel&) = delete;

    // A new object of the same class holding a copy of the rule set.
    virtual std::shared_ptr<FLAccessControlViewModel> copyWithZone() const = 0;

    // False for nothing and for an object of another class.
    virtual bool isEqualToAccessControl(const FLAccessControlViewModel* other) const = 0;
    // Replaces the rules by those stored in the settings.
    virtual void pullAccessControls() = 0;
    // Stores the rules in the settings.
    virtual void pushAccessControls() = 0;
    // Takes over a copy of the other's rules when it is of the same class; otherwise nothing happens.
    virtual void applyValuesFromAccessControl(const FLAccessControlViewModel* other) = 0;

    // The settings keys whose enforcement by policy locks the whole rule set (empty: none).
    virtual const std::vector<std::wstring>& keysAffectingEnforced() const = 0;
    // The property keys that decide whether two rule sets count as the same.
    virtual const std::vector<std::string>& keysAffectingEquality() const = 0;
    // The rule set is the custom one.
    virtual bool custom() const = 0;

    // The observable property of an integer or Boolean key; nothing for another key.
    virtual flhelper::ReadOnlyObservableProperty<int64_t>* integerProperty(std::string_view key) = 0;
    virtual flhelper::ReadOnlyObservableProperty<bool>* boolProperty(std::string_view key) = 0;

protected:
    FLAccessControlViewModel() = default;
};

}  // namespace flapplication
