#include "Platform/Foundation/LocaleQuery.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace flplatform {
namespace {

constexpr const char* kDefaultLanguage = "en";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first locale variable that carries a value, as the message catalogues would choose it.
std::string_view LanguageVariable() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

// The text in the locale's character set as UTF-8; empty when it cannot be converted.
std::string ToUtf8(const std::string& text, const char* codeset) {
    if (text.empty() || codeset == nullptr || std::string_view(codeset) == "UTF-8") return text;
    const iconv_t converter = ::iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) return {};
    std::string input = text;
    // Four UTF-8 bytes at most for every input byte of a single- or multi-byte character set.
    std::string output(input.size() * 4, '\0');
    char* in = input.data();
    size_t inLeft = input.size();
    char* out = output.data();
    size_t outLeft = output.size();
    const size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
    ::iconv_close(converter);
    if (result == static_cast<size_t>(-1) || inLeft != 0) return {};
    output.resize(output.size() - outLeft);
    return output;
}

// The lower-case language code of one locale name (language[_territory][.codeset][@modifier], or the BCP 47
// form with '-'); empty when it names no language ("C", "POSIX", a part not made of letters).
std::string LanguageCodeOf(std::string_view name) {
    name = name.substr(0, name.find_first_of("_.@-"));
    if (name.empty()) return {};
    std::string code;
    for (const char c : name) {
        if (!IsAsciiLetter(c)) return {};
        code.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    // "C" and "POSIX" name the portable locale, which has no language of its own.
    if (code == "c" || code == "posix") return {};
    return code;
}

}  // namespace

std::string LocaleQuery::UserLanguageCode() {
    std::string_view name = LanguageVariable();
    const std::string code = LanguageCodeOf(name.substr(0, name.find(':')));
    return code.empty() ? kDefaultLanguage : code;
}

std::vector<std::string> LocaleQuery::UserLanguageCodes() {
    std::vector<std::string> codes;
    if (const char* value = std::getenv("LANGUAGE"); value != nullptr) {
        std::string_view list = value;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string code = LanguageCodeOf(list.substr(0, colon));
            if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) {
                codes.push_back(code);
            }
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    if (codes.empty()) codes.push_back(UserLanguageCode());
    return codes;
}

std::string LocaleQuery::CountryDisplayName() {
    // A locale object of its own: the process's global locale stays as it is.
    const locale_t address = ::newlocale(LC_ADDRESS_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (address == static_cast<locale_t>(0)) return {};
    std::string name;
    if (const char* text = ::nl_langinfo_l(_NL_ADDRESS_COUNTRY_NAME, address); text != nullptr) {
        name = ToUtf8(text, ::nl_langinfo_l(CODESET, address));
    }
    ::freelocale(address);
    return name;
}

}  // namespace flplatform
