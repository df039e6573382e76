#include "Application/MessageLayer/HostedBrowserDialog.h"

#include <mutex>

#include "Core/Helper/Logging/Logging.h"

namespace flgui {

namespace {

std::mutex& PresenterMutex() {
    static std::mutex mutex;
    return mutex;
}

HostedBrowserDialog::Presenter& CurrentPresenter() {
    static HostedBrowserDialog::Presenter presenter;
    return presenter;
}

void LogDescription(const HostedBrowserDialog::Description& description) {
    // The address may carry the client's id or tokens from placeholders: only its length is logged.
    const int32_t width = description.size ? description.size->first : 0;
    const int32_t height = description.size ? description.size->second : 0;
    FL_LOG_FORMAT(LogLevelInfo,
                  boost::wformat(L"HostedBrowserDialog::Present: address of %1% characters, %2% "
                                 L"buttons, size %3% x %4%; no browser view to present it") %
                      description.webAddress.size() % description.buttons.size() % width % height);
}

}  // namespace

void HostedBrowserDialog::Present(const Description& description) {
    Presenter presenter;
    {
        std::lock_guard lock(PresenterMutex());
        presenter = CurrentPresenter();
    }
    if (presenter) {
        presenter(description);
        return;
    }
    LogDescription(description);
}

void HostedBrowserDialog::SetPresenterForTests(Presenter presenter) {
    std::lock_guard lock(PresenterMutex());
    CurrentPresenter() = std::move(presenter);
}

}  // namespace flgui
