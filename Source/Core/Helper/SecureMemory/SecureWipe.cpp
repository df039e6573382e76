#include "Core/Helper/SecureMemory/SecureWipe.h"

#include <openssl/crypto.h>

namespace flhelper {

namespace {

template <typename Text>
void WipeText(Text& text) noexcept {
    // Growing to the capacity never reallocates, and makes the whole buffer part of the value so that it
    // may be written.
    text.resize(text.capacity());
    SecureWipe(text.data(), text.size() * sizeof(typename Text::value_type));
    text.clear();
}

}  // namespace

void SecureWipe(void* data, std::size_t length) noexcept {
    if (data != nullptr && length != 0) OPENSSL_cleanse(data, length);
}

void SecureWipe(std::string& text) noexcept { WipeText(text); }

void SecureWipe(std::wstring& text) noexcept { WipeText(text); }

void SecureWipe(flstd::ByteArrayWrapper& bytes) noexcept {
    if (!bytes.IsEmpty()) SecureWipe(bytes.GetData(), static_cast<std::size_t>(bytes.GetLength()));
    bytes.Clear();
}

}  // namespace flhelper
