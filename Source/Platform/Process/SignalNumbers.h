#pragma once

namespace flplatform {

// The numbers this system gives the process signals the program handles.
int TerminateSignalNumber();
int UserSignal1Number();

}  // namespace flplatform
