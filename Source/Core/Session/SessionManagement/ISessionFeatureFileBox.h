#pragma once

namespace flbasesession {

// The file box of a session: the files shared in it. Not built yet: a stand-in the session subsystems will
// fill; the widget view-model factories only pass it on.
class ISessionFeatureFileBox {
public:
    virtual ~ISessionFeatureFileBox();
};

}  // namespace flbasesession
