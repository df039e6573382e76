#pragma once

// How the process was started: the launch arguments that the launch jobs give it.
class GUIEnvironment {
public:
    // The launch argument "RunAsAgent" is set to a true value ("-RunAsAgent YES").
    static bool isAgent();

    // The edition id the launch argument "Module" names: "Full" 1, "Host" 4, "ZQ" 2, "BK" 10, "Zelvo" 28;
    // 0 for any other value and when the argument is missing.
    static int moduleFromArguments();
};
