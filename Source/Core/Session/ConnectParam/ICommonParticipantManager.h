#pragma once

namespace flshared {

// The participant manager of a connection, held by its connect parameters. Not built yet: a stand-in the
// session subsystems will fill; the widget view-model factories only pass it on.
class ICommonParticipantManager {
public:
    virtual ~ICommonParticipantManager();
};

}  // namespace flshared
