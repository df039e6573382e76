#pragma once

#include <string>

namespace flclientbase {

// The label of a management-console environment, which fills the placeholder of the console address
// pattern. Index 0 is the production console (label ""), 1 to 14 the development ("-dev1" .. "-dev5"),
// test ("-test1" .. "-test5") and staging ("-stage1" .. "-stage4") consoles; an index above 14 gives "".
std::wstring GetConsoleEnvironmentLabel(unsigned index);

// The same label under the name the client base's callers use.
std::wstring GetEnvironmentLabel(unsigned index);

}  // namespace flclientbase
