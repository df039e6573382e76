#pragma once

#include <cstdint>

namespace flhelper {

// A meeting permission, by number (non-negative); the meeting code gives each number its meaning.
enum class ParticipantPermission : int32_t {};

// The value of a permission in a rights array: 1 allowed, 2 denied. In an alteration set 3 removes the
// permission (it is left as the defaults have it).
enum class PermissionAlterationValue : uint32_t {
    Allowed = 1,
    Denied = 2,
    NotAltered = 3,
};

}  // namespace flhelper
