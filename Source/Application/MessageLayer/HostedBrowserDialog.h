#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Application/Shared/Dimensions.h"
#include "Application/Shared/IMessageBox.h"
#include "Core/Helper/CommandHeader/CButtonPropertiesType.h"

namespace flgui {

// The description of a hosted browser dialog of the message layer (a web page with the message's buttons)
// and the process-wide presenter it is handed to. This program has no browser view: the default presenter
// logs the description at level 100 and presents nothing; tests install a presenter that keeps it.
class HostedBrowserDialog {
public:
    struct Button {
        flhelper::CButtonPropertiesType::ButtonProperties properties;
        // May be empty.
        flshared::IMessageBox::ButtonCallback callback;
    };

    struct Description {
        std::wstring webAddress;
        std::vector<Button> buttons;
        // Width and height; none when the message gave no usable size.
        std::optional<flshared::Dimensions> size;
    };

    using Presenter = std::function<void(const Description&)>;

    HostedBrowserDialog() = delete;

    // Hands the description to the presenter.
    static void Present(const Description& description);

    // Tests only: the presenter to use; an empty one restores the default.
    static void SetPresenterForTests(Presenter presenter);
};

}  // namespace flgui
