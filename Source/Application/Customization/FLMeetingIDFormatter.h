#pragma once

#include <optional>
#include <string>

namespace flapplication {

// Checks meeting IDs that come from outside the user's typing (a custom configuration, the installation).
class FLMeetingIDFormatter {
public:
    // The ID as given when it has the shape of a meeting ID ("m" followed by 8 to 10 digits with a few
    // dashes); nothing for any other text, the empty one included.
    std::optional<std::wstring> validateID(const std::wstring& meetingId) const;
};

}  // namespace flapplication
