#include "Core/Helper/Uuid/UuidUtils.h"

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cwctype>
#include <exception>
#include <memory>

namespace {

// The thread's provider is closed and opened again after this many draws.
constexpr uint64_t kDrawsBeforeReopen = 1000000;

template <typename Text>
Text InForm(Text plain, int form) {
    using Char = typename Text::value_type;
    if (form == UuidFormBraces) return Char('{') + plain + Char('}');
    if (form == UuidFormDigitsOnly) {
        Text digits;
        for (const Char c : plain) {
            if ((c >= Char('0') && c <= Char('9')) || (c >= Char('a') && c <= Char('z')) ||
                (c >= Char('A') && c <= Char('Z'))) {
                digits += c;
            }
        }
        return digits;
    }
    return plain;
}

template <typename Text>
boost::uuids::uuid ParseUuid(const Text& text) {
    if (text.empty()) return boost::uuids::nil_uuid();
    try {
        return boost::uuids::string_generator()(text);
    } catch (const std::exception&) {
        return boost::uuids::nil_uuid();
    }
}

}  // namespace

boost::uuids::uuid GenerateRandomUuid() {
    boost::uuids::random_generator generator;
    return generator();
}

boost::uuids::uuid GenerateRandomUuidThreadLocal() {
    struct ThreadProvider {
        std::unique_ptr<boost::uuids::random_generator> generator;
        uint64_t draws = 0;
    };
    thread_local ThreadProvider provider;
    if (!provider.generator) provider.generator = std::make_unique<boost::uuids::random_generator>();
    if (++provider.draws > kDrawsBeforeReopen) {
        provider.draws = 0;
        provider.generator.reset();
        provider.generator = std::make_unique<boost::uuids::random_generator>();
    }
    return (*provider.generator)();
}

std::wstring UuidToString(const boost::uuids::uuid& uuid, int form) {
    return InForm(boost::uuids::to_wstring(uuid), form);
}

std::string UuidToUtf8String(const boost::uuids::uuid& uuid, int form) {
    return InForm(boost::uuids::to_string(uuid), form);
}

std::wstring GenerateRandomUuidWString(int form) { return UuidToString(GenerateRandomUuid(), form); }

std::string GenerateRandomUuidString(int form) { return UuidToUtf8String(GenerateRandomUuid(), form); }

boost::uuids::uuid UuidFromWString(const std::wstring& text) { return ParseUuid(text); }

boost::uuids::uuid UuidFromString(const std::string& text) { return ParseUuid(text); }

std::wstring CreateGuidString() {
    std::wstring text = boost::uuids::to_wstring(GenerateRandomUuid());
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return L"{" + text + L"}";
}
