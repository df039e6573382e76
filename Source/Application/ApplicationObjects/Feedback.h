#pragma once

#include <cstdint>
#include <string>

namespace flgui {

// The address of the feedback page: the production or the test feedback service (the user setting
// "FeedbackTestWebsite" picks the test one), followed by the language, the source program and the kind of
// place the feedback was asked from.
class Feedback {
public:
    // Machine settings that hold the two base addresses.
    static constexpr const wchar_t* kFeedbackServiceUrlSetting = L"FeedbackServiceUrl";
    static constexpr const wchar_t* kFeedbackTestServiceUrlSetting = L"FeedbackTestServiceUrl";
    static constexpr const wchar_t* kDefaultFeedbackServiceUrl = L"https://feedback.example.com";
    static constexpr const wchar_t* kDefaultFeedbackTestServiceUrl = L"https://feedback-test.example.com";

    Feedback() = delete;

    // Base address, then "?lng=<language>&source=<source>&type=<type name>".
    static std::wstring GetFeedbackUrl(int32_t feedbackType);
    // 2 to 10 name the places in order; every other value is "MainWindow".
    static std::wstring GetFeedbackTypeName(int32_t feedbackType);
    // "/feedback".
    static std::wstring GetFeedbackPath();
};

}  // namespace flgui
