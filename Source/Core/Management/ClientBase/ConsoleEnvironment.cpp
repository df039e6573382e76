#include "Core/Management/ClientBase/ConsoleEnvironment.h"

#include <array>

namespace flclientbase {
namespace {

constexpr std::array<const wchar_t*, 15> ConsoleEnvironmentLabels = {
    L"",       L"-dev1",  L"-dev2",  L"-dev3",   L"-dev4",   L"-dev5",   L"-test1",  L"-test2",
    L"-test3", L"-test4", L"-test5", L"-stage1", L"-stage2", L"-stage3", L"-stage4",
};

}  // namespace

std::wstring GetConsoleEnvironmentLabel(unsigned index) {
    return index < ConsoleEnvironmentLabels.size() ? ConsoleEnvironmentLabels[index] : L"";
}

std::wstring GetEnvironmentLabel(unsigned index) { return GetConsoleEnvironmentLabel(index); }

}  // namespace flclientbase
