#pragma once

namespace fluimodels {

// The model of the message box in which a creative is shown; made by the creative-listener UI-model
// factory. Not built yet: a stand-in the application's UI models will fill.
class ICreativeMessageBoxUIModel {
public:
    virtual ~ICreativeMessageBoxUIModel();
};

}  // namespace fluimodels
