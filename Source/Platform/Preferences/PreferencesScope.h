#pragma once

namespace flplatform {

// Whose preferences a domain belongs to. CurrentUser is the process owner's, AnyUser the machine's. None
// stands for a domain that was never chosen: it names no folder, so every operation on it fails.
enum class PreferencesUser {
    None,
    CurrentUser,
    AnyUser,
};

// Which host a domain belongs to. AnyHost domains are shared by every host of the user; CurrentHost domains
// belong to this machine only. None: see PreferencesUser::None.
enum class PreferencesHost {
    None,
    AnyHost,
    CurrentHost,
};

}  // namespace flplatform
