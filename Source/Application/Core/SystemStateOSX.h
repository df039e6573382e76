#pragma once

namespace flgui {

// The platform's system state handed to the creative backend. Not built yet: an empty state that the
// application core creates.
class SystemStateOSX {
public:
    SystemStateOSX();
    ~SystemStateOSX();
};

}  // namespace flgui
