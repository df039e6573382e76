#include "Core/Helper/SecureMemory/WipingDeleter.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "Core/Helper/SecureMemory/SecureWipe.h"

namespace flhelper {

namespace {

// Takes ownership of `bytes` at once: when the shared pointer's bookkeeping cannot be allocated, the
// deleter still runs.
flstd::ByteArrayWrapper Adopt(uint8_t* bytes, uint64_t length) {
    std::shared_ptr<uint8_t[]> buffer(bytes, WipingDeleter(static_cast<std::size_t>(length)));
    return flstd::ByteArrayWrapper::FromByteArrayTuple({length, std::move(buffer)});
}

void CheckAllocatable(uint64_t length) {
    if (length > static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max())) throw std::bad_alloc();
}

}  // namespace

void WipingDeleter::operator()(uint8_t* bytes) const noexcept {
    SecureWipe(bytes, m_length);
    delete[] bytes;
}

flstd::ByteArrayWrapper MakeWipedByteArray(uint64_t length) {
    if (length == 0) return {};
    CheckAllocatable(length);
    return Adopt(new uint8_t[static_cast<std::size_t>(length)](), length);
}

flstd::ByteArrayWrapper MakeWipedByteArray(const uint8_t* data, uint64_t length) {
    if (data == nullptr || length == 0) return {};
    CheckAllocatable(length);
    auto* bytes = new uint8_t[static_cast<std::size_t>(length)];
    std::memcpy(bytes, data, static_cast<std::size_t>(length));
    return Adopt(bytes, length);
}

flstd::ByteArrayWrapper MakeWipedCopy(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) return {};
    return MakeWipedByteArray(bytes.GetData(), bytes.GetLength());
}

flstd::ByteArrayWrapper EnsureWipedOnRelease(const flstd::ByteArrayWrapper& bytes) {
    return IsWipedOnRelease(bytes) ? bytes : MakeWipedCopy(bytes);
}

bool IsWipedOnRelease(const flstd::ByteArrayWrapper& bytes) noexcept {
    return !bytes.IsEmpty() && std::get_deleter<WipingDeleter>(bytes.GetBuffer()) != nullptr;
}

}  // namespace flhelper
