#include "Core/Helper/Utilities/SupportSessionIdentifier.h"

namespace flhelper {

namespace {
constexpr wchar_t kSupportSessionPrefix = L's';
}  // namespace

SupportSessionIdentifier::SupportSessionIdentifier() : GenericSessionIdentifier(kSupportSessionPrefix, L"") {}

SupportSessionIdentifier::SupportSessionIdentifier(int32_t number)
    : GenericSessionIdentifier(kSupportSessionPrefix, L"", number) {}

SupportSessionIdentifier::SupportSessionIdentifier(const std::wstring& input)
    : GenericSessionIdentifier(kSupportSessionPrefix, L"", input) {}

}  // namespace flhelper
