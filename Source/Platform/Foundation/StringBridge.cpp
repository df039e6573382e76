#include "Platform/Foundation/StringBridge.h"

#include "Core/Helper/Std/StringConversion.h"

namespace flplatform {

std::string stringWithWString(const std::wstring& wide) { return flstd::WideToUtf8(wide); }

std::wstring wstringWithString(const std::string& text) { return flstd::Utf8ToWide(text); }

}  // namespace flplatform
