#include "Core/Management/ClientBase/Bridging/KeyValuePropertyBinder.h"

#include <boost/system/error_code.hpp>
#include <utility>

#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Foundation/StringBridge.h"

namespace flclientbase {

KeyValuePropertyBinder::KeyValuePropertyBinder(std::weak_ptr<KeyValueTarget> target,
                                               std::optional<std::string> transformerName)
    : m_target(std::move(target)),
      m_transformer(transformerName ? ValueTransformerRegistry::ValueTransformerForName(*transformerName)
                                    : ValueTransformerRegistry::Transformer()) {}

void KeyValuePropertyBinder::SetValueForKey(const BoxedValue& value, const std::string& key) {
    boost::system::error_code error;
    flstd::Utf8ToWideStrict(key, error);
    if (error) return;
    if (auto target = m_target.lock()) target->setValueForKey(value, key);
}

BoxedValue KeyValuePropertyBinder::TransformValue(const BoxedValue& value) const {
    return m_transformer ? m_transformer(value) : value;
}

BoxedValue KeyValuePropertyBinder::BoxBool(bool value) { return BoxedValue(std::in_place_type<bool>, value); }

BoxedValue KeyValuePropertyBinder::BoxInt(int32_t value) {
    return BoxedValue(std::in_place_type<int32_t>, value);
}

BoxedValue KeyValuePropertyBinder::BoxUnsignedInt(uint32_t value) {
    return BoxedValue(std::in_place_type<uint32_t>, value);
}

BoxedValue KeyValuePropertyBinder::BoxLongLong(int64_t value) {
    return BoxedValue(std::in_place_type<int64_t>, value);
}

BoxedValue KeyValuePropertyBinder::BoxDouble(double value) {
    return BoxedValue(std::in_place_type<double>, value);
}

BoxedValue KeyValuePropertyBinder::BoxUTF8String(const std::string& value) {
    return BoxedValue(std::in_place_type<std::string>, value);
}

BoxedValue KeyValuePropertyBinder::BoxWString(const std::wstring& value) {
    return BoxedValue(std::in_place_type<std::string>, flplatform::stringWithWString(value));
}

}  // namespace flclientbase
