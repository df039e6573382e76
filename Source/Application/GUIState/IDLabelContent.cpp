#include "Application/GUIState/IDLabelContent.h"

#include <utility>

namespace flgui {

std::shared_ptr<IDLabelContent> IDLabelContent::Create(std::shared_ptr<flsettings::ISettings> settings) {
    return std::make_shared<IDLabelContent>(std::move(settings));
}

IDLabelContent::IDLabelContent(std::shared_ptr<flsettings::ISettings> settings)
    : m_settings(std::move(settings)) {}

IDLabelContent::~IDLabelContent() = default;

void IDLabelContent::Start(const std::shared_ptr<GUIStateManager>&) {}

void IDLabelContent::Stop() {}

}  // namespace flgui
