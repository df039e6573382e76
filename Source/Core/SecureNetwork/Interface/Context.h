#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Core/SecureNetwork/Interface/ContextKey.h"

namespace flsecurenetwork {

// The typed values that travel with one packet through the layers of the secure channel, each under the
// uuid of its key (ContextKey). A plain value type: copied whenever a packet is handed on, owned by one
// handler at a time (no lock).
class Context {
public:
    // One stored value.
    class ValueBase {
    public:
        ValueBase() = default;
        ValueBase(const ValueBase&) = delete;
        ValueBase& operator=(const ValueBase&) = delete;
        virtual ~ValueBase();

        // Writes the value's text form.
        virtual void Print(std::ostream& stream) const = 0;
        // Whether the other holds an equal value; false for another type of value or none.
        virtual bool Equals(const std::shared_ptr<ValueBase>& other) const = 0;
    };

    // A stored value of type T. Print needs an output operator for T; only the types that are stored
    // instantiate it.
    template <class T>
    class Value : public ValueBase {
    public:
        explicit Value(T value) : m_value(std::move(value)) {}

        const T& Get() const noexcept { return m_value; }

        void Print(std::ostream& stream) const override { stream << m_value; }
        bool Equals(const std::shared_ptr<ValueBase>& other) const override {
            const auto* same = dynamic_cast<const Value*>(other.get());
            return same != nullptr && same->m_value == m_value;
        }

    private:
        const T m_value;
    };

    // Stores the value under the key, replacing an earlier one.
    template <class T>
    static void Set(Context& context, const ContextKey<T>& key, std::type_identity_t<T> value) {
        context.m_values[key.GetId()] = std::make_shared<Value<T>>(std::move(value));
    }

    // The value stored under the key. Throws std::out_of_range ("map::at:  key not found") when there is
    // none: callers that cannot be sure test with Contains first.
    template <class T>
    static const T& Get(const Context& context, const ContextKey<T>& key) {
        const auto found = context.m_values.find(key.GetId());
        if (found == context.m_values.end()) throw std::out_of_range("map::at:  key not found");
        // Only Set writes under a key's uuid, always a Value of the key's type.
        return static_cast<const Value<T>&>(*found->second).Get();
    }

    static bool Contains(const Context& context, const ContextKeyBase& key) {
        return context.m_values.count(key.GetId()) != 0;
    }

    // How many values are stored.
    std::size_t Size() const noexcept { return m_values.size(); }

private:
    // Ordered by the 16 uuid bytes compared as unsigned bytes from the first (boost's uuid order).
    std::map<boost::uuids::uuid, std::shared_ptr<ValueBase>> m_values;
};

}  // namespace flsecurenetwork
