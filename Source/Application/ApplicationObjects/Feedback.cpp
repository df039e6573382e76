#include "Application/ApplicationObjects/Feedback.h"

#include <array>
#include <exception>
#include <memory>

#include "Application/Translation/TranslateString.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"

namespace flgui {

namespace {

bool UseTestWebsite() {
    const auto settings = flshared::SettingsHolder::Get();
    if (!settings) return false;
    try {
        return settings->GetBool(L"FeedbackTestWebsite");
    } catch (const std::exception&) {
        return false;
    }
}

// The configured base address; its default while no machine settings are installed or the value is empty.
std::wstring BaseAddress(bool test) {
    const wchar_t* const name =
        test ? Feedback::kFeedbackTestServiceUrlSetting : Feedback::kFeedbackServiceUrlSetting;
    const wchar_t* const fallback =
        test ? Feedback::kDefaultFeedbackTestServiceUrl : Feedback::kDefaultFeedbackServiceUrl;
    if (const auto machine = flnetwork::GetMachineSettings()) {
        try {
            std::wstring configured = machine->GetString(name);
            if (!configured.empty()) return configured;
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

}  // namespace

std::wstring Feedback::GetFeedbackUrl(int32_t feedbackType) {
    const std::wstring source = flversion::IsGathraEdition() ? L"GathraDesktop" : L"flClient";
    return BaseAddress(UseTestWebsite()) + L"?lng=" + flshared::TranslateString("IDS_LNG") + L"&source=" +
           source + L"&type=" + GetFeedbackTypeName(feedbackType);
}

std::wstring Feedback::GetFeedbackTypeName(int32_t feedbackType) {
    static constexpr std::array<const wchar_t*, 9> kNames = {L"RemoteControlToolbar_Desktop",
                                                             L"RemoteControlToolbar_Mobile",
                                                             L"Menu",
                                                             L"Navigation",
                                                             L"Menubar",
                                                             L"MorvaSteps",
                                                             L"TouchBar",
                                                             L"InMeeting",
                                                             L"SessionScripting"};
    if (feedbackType < 2 || feedbackType > 10) return L"MainWindow";
    return kNames[static_cast<size_t>(feedbackType - 2)];
}

std::wstring Feedback::GetFeedbackPath() { return L"/feedback"; }

}  // namespace flgui
