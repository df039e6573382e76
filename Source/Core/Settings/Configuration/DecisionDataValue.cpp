#include "Core/Settings/Configuration/DecisionDataValue.h"

#include "Core/Helper/Std/StringConversion.h"

namespace flconfiguration {

DecisionDataValue DecisionDataValue::FromInt(int32_t value) {
    DecisionDataValue result;
    result.m_kind = KindInteger;
    result.m_int = value;
    return result;
}

DecisionDataValue DecisionDataValue::FromString(const std::string& utf8) {
    DecisionDataValue result;
    result.m_kind = KindString;
    result.m_string = utf8;
    return result;
}

DecisionDataValue DecisionDataValue::FromWideString(const std::wstring& text) {
    return FromString(flstd::WideToUtf8(text));
}

DecisionDataValue DecisionDataValue::Clear() { return DecisionDataValue(); }

}  // namespace flconfiguration
