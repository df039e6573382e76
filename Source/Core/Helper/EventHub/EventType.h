#pragma once

namespace flshared {

// The type of an event-hub event: a number such as 1001 (a participant left) or 1024 (file box changed).
// Each component that raises or handles an event names the numbers it uses.
using eEventType = int;

}  // namespace flshared
