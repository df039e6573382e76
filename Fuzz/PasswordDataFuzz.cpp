// Stored password records (SRP verifier and salt) as they are read from the settings: a record that is
// accepted is complete and writes back to exactly the bytes it was read from; both entry forms agree.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Settings/Passwords/PasswordData.h"
#include "FuzzInput.h"

namespace {

std::optional<flclientbase::PasswordData> Read(const flstd::ByteArrayWrapper& bytes) {
    try {
        return flclientbase::PasswordData::Deserialize(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const flstd::ByteArrayWrapper bytes(data, size);
    const std::optional<flclientbase::PasswordData> record = Read(bytes);

    std::optional<flclientbase::PasswordData> fromTuple;
    try {
        fromTuple = flclientbase::PasswordData::Deserialize(bytes.ToByteArrayTuple());
    } catch (const std::exception&) {
    }
    FL_FUZZ_CHECK(record.has_value() == fromTuple.has_value());
    if (!record) return 0;

    FL_FUZZ_CHECK(record->IsComplete());
    FL_FUZZ_CHECK(fromTuple->GetVerifier() == record->GetVerifier());
    FL_FUZZ_CHECK(fromTuple->GetSalt() == record->GetSalt());
    const flstd::ByteArrayWrapper written = record->Serialize();
    FL_FUZZ_CHECK(written.GetLength() == size);
    FL_FUZZ_CHECK(std::equal(written.GetData(), written.GetData() + size, data));
    return 0;
}
