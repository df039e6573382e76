#include "Platform/PropertyList/PropertyListValue.h"

#include <stdexcept>

namespace flplatform {

PropertyListValue::PropertyListValue() : m_value(Dictionary{}) {}
PropertyListValue::PropertyListValue(std::string text) : m_value(std::move(text)) {}
PropertyListValue::PropertyListValue(const char* text) : m_value(std::string(text)) {}
PropertyListValue::PropertyListValue(bool flag) : m_value(flag) {}
PropertyListValue::PropertyListValue(int64_t number) : m_value(number) {}
PropertyListValue::PropertyListValue(int number) : m_value(static_cast<int64_t>(number)) {}
PropertyListValue::PropertyListValue(Array items) : m_value(std::move(items)) {}

PropertyListValue PropertyListValue::MakeDictionary() { return PropertyListValue(); }

PropertyListValue PropertyListValue::MakeStringArray(const std::vector<std::string>& texts) {
    Array items;
    items.reserve(texts.size());
    for (const std::string& text : texts) items.emplace_back(text);
    return PropertyListValue(std::move(items));
}

bool PropertyListValue::IsString() const { return std::holds_alternative<std::string>(m_value); }
bool PropertyListValue::IsBool() const { return std::holds_alternative<bool>(m_value); }
bool PropertyListValue::IsInteger() const { return std::holds_alternative<int64_t>(m_value); }
bool PropertyListValue::IsArray() const { return std::holds_alternative<Array>(m_value); }
bool PropertyListValue::IsDictionary() const { return std::holds_alternative<Dictionary>(m_value); }

const std::string* PropertyListValue::AsString() const { return std::get_if<std::string>(&m_value); }
const bool* PropertyListValue::AsBool() const { return std::get_if<bool>(&m_value); }
const int64_t* PropertyListValue::AsInteger() const { return std::get_if<int64_t>(&m_value); }
const PropertyListValue::Array* PropertyListValue::AsArray() const { return std::get_if<Array>(&m_value); }
const PropertyListValue::Dictionary* PropertyListValue::AsDictionary() const {
    return std::get_if<Dictionary>(&m_value);
}

void PropertyListValue::Set(const std::string& key, PropertyListValue value) {
    auto* dictionary = std::get_if<Dictionary>(&m_value);
    if (dictionary == nullptr)
        throw std::logic_error("PropertyListValue::Set on a value that is no dictionary");
    for (Entry& entry : *dictionary) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    dictionary->emplace_back(key, std::move(value));
}

const PropertyListValue* PropertyListValue::Find(const std::string& key) const {
    const auto* dictionary = std::get_if<Dictionary>(&m_value);
    if (dictionary == nullptr) return nullptr;
    for (const Entry& entry : *dictionary) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

std::vector<std::string> PropertyListValue::StringItems(bool* ok) const {
    std::vector<std::string> texts;
    const auto* items = std::get_if<Array>(&m_value);
    bool allStrings = items != nullptr;
    if (items != nullptr) {
        for (const PropertyListValue& item : *items) {
            const std::string* text = item.AsString();
            if (text == nullptr) {
                allStrings = false;
                texts.clear();
                break;
            }
            texts.push_back(*text);
        }
    }
    if (ok != nullptr) *ok = allStrings;
    return texts;
}

bool PropertyListValue::operator==(const PropertyListValue& other) const { return m_value == other.m_value; }

}  // namespace flplatform
