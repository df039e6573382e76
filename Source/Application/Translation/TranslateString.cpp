#include "Application/Translation/TranslateString.h"

#include "Platform/Foundation/StringBridge.h"
#include "Platform/Localization/StringTable.h"

namespace flshared {

std::wstring TranslateString(const std::string& textId) {
    return flplatform::wstringWithString(flplatform::StringTable::Lookup(textId));
}

}  // namespace flshared
