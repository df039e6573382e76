#include "Core/Helper/SystemHelpers/SystemNames.h"

#include "Platform/System/LocaleInfo.h"
#include "Platform/System/ProcessorInfo.h"

std::wstring GetArchitectureName() { return flplatform::isProcessor64bit() ? L"x64" : L"x86"; }

std::wstring GetLocaleCountryCode() {
    std::string code = flplatform::currentLocaleCountryCode();
    if (code.size() >= 3) code.resize(2);
    std::wstring wide;
    // The platform gives ASCII letters and digits only.
    for (const char c : code) wide += static_cast<wchar_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return wide;
}
