#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace flplatform {

// One value of a property list: a string, a boolean, an integer, an array of values or a dictionary. A
// dictionary keeps its keys in the order they were first set, so a written list reads like the code that
// built it.
class PropertyListValue {
public:
    using Array = std::vector<PropertyListValue>;
    using Entry = std::pair<std::string, PropertyListValue>;
    using Dictionary = std::vector<Entry>;

    // An empty dictionary.
    PropertyListValue();
    PropertyListValue(std::string text);
    PropertyListValue(const char* text);
    PropertyListValue(bool flag);
    PropertyListValue(int64_t number);
    PropertyListValue(int number);
    PropertyListValue(Array items);

    static PropertyListValue MakeDictionary();
    // An array of strings.
    static PropertyListValue MakeStringArray(const std::vector<std::string>& texts);

    bool IsString() const;
    bool IsBool() const;
    bool IsInteger() const;
    bool IsArray() const;
    bool IsDictionary() const;

    // The value of the kind asked for, or nullptr when the value is of another kind.
    const std::string* AsString() const;
    const bool* AsBool() const;
    const int64_t* AsInteger() const;
    const Array* AsArray() const;
    const Dictionary* AsDictionary() const;

    // Dictionary only: sets the key (replacing an earlier value in its place, else appending it). Throws
    // std::logic_error when this value is not a dictionary.
    void Set(const std::string& key, PropertyListValue value);
    // Dictionary only: the value of the key, or nullptr when the key is missing or this is no dictionary.
    const PropertyListValue* Find(const std::string& key) const;

    // The items of an array of strings; an empty list, with `ok` set false, when this is no array or an
    // item is not a string.
    std::vector<std::string> StringItems(bool* ok = nullptr) const;

    bool operator==(const PropertyListValue& other) const;

private:
    std::variant<Dictionary, std::string, bool, int64_t, Array> m_value;
};

}  // namespace flplatform
