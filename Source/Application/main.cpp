#include <cstdio>

#include "BuildInfo.h"

int main() {
    std::printf("Ferrolink %u.%u.%u\n", FL_BUILD_VERSION_MAJOR, FL_BUILD_VERSION_MINOR, FL_BUILD_VERSION_BUILD);
    std::printf("The meeting client core is not yet complete; nothing more to do.\n");
    return 0;
}
