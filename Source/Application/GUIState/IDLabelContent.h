#pragma once

#include <memory>

#include "Application/GUIState/IGUIState.h"

namespace flsettings {
class ISettings;
}  // namespace flsettings

namespace flgui {

// The GUI state that keeps the own ID label shown in the main window. Not built yet: it keeps the settings
// it reads the label from, and starting and stopping it do nothing.
class IDLabelContent : public IGUIState {
public:
    static std::shared_ptr<IDLabelContent> Create(std::shared_ptr<flsettings::ISettings> settings);

    explicit IDLabelContent(std::shared_ptr<flsettings::ISettings> settings);
    ~IDLabelContent() override;

    void Start(const std::shared_ptr<GUIStateManager>& manager) override;
    void Stop() override;

    const std::shared_ptr<flsettings::ISettings>& Settings() const { return m_settings; }

private:
    const std::shared_ptr<flsettings::ISettings> m_settings;
};

}  // namespace flgui
