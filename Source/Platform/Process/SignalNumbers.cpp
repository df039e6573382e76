#include "Platform/Process/SignalNumbers.h"

#include <csignal>

namespace flplatform {

int TerminateSignalNumber() { return SIGTERM; }

int UserSignal1Number() { return SIGUSR1; }

}  // namespace flplatform
