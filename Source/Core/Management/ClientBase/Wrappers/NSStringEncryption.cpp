#include "Core/Management/ClientBase/Wrappers/NSStringEncryption.h"

#include <boost/system/error_code.hpp>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Management/ClientBase/AccountText.h"

namespace flclientbase {

namespace {

// ParseIdNumber's answer for a text without a number.
constexpr uint32_t NoIdNumber = 0xFFFFFFFFu;

}  // namespace

int64_t NSStringEncryption::ferrolinkIDValueWithString(const std::string& text) {
    boost::system::error_code ec;
    const std::wstring wide = flstd::Utf8ToWideStrict(text, ec);
    if (ec) return undefinedFerrolinkID();
    const uint32_t number = ParseIdNumber(wide);
    // Only the "no number" answer is the undefined ID; a signed widening would turn every ID of 2^31 and
    // above negative.
    return number == NoIdNumber ? undefinedFerrolinkID() : static_cast<int64_t>(number);
}

std::string NSStringEncryption::ferrolinkIDStringWithString(const std::string& text) {
    return std::to_string(ferrolinkIDValueWithString(text));
}

bool NSStringEncryption::isFerrolinkIDValid(const std::string& text) {
    return ferrolinkIDValueWithString(text) != undefinedFerrolinkID();
}

}  // namespace flclientbase
