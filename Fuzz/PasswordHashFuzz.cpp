// Stored PBKDF2 password hashes (the options password, records read from settings or other processes):
// whatever is accepted has a bounded iteration count, serialises to bytes that read back to the same record,
// and, where checking it is cheap, verifies exactly the passwords whose hash it holds.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"
#include "FuzzInput.h"

namespace {

using flencrypt::PasswordHashPBKDF2;

// Recomputing a record costs its iteration count times its hash blocks; only small ones are recomputed.
constexpr uint32_t kMaxCheckedIterations = 64;
constexpr uint64_t kMaxCheckedHashLength = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<PasswordHashPBKDF2> record =
        PasswordHashPBKDF2::FromBytes(flstd::ByteArrayWrapper(data, size));
    if (!record) return 0;
    FL_FUZZ_CHECK(record->GetIterations() >= 1);
    FL_FUZZ_CHECK(record->GetIterations() <= PasswordHashPBKDF2::MaxIterations);
    FL_FUZZ_CHECK(!record->GetHash().IsEmpty());

    const std::optional<PasswordHashPBKDF2> again = PasswordHashPBKDF2::FromBytes(record->ToBytes());
    FL_FUZZ_CHECK(again.has_value());
    FL_FUZZ_CHECK(again->GetHash() == record->GetHash());
    FL_FUZZ_CHECK(again->GetSalt() == record->GetSalt());
    FL_FUZZ_CHECK(again->GetIterations() == record->GetIterations());

    if (record->GetIterations() <= kMaxCheckedIterations &&
        record->GetHash().GetLength() <= kMaxCheckedHashLength) {
        const PasswordHashPBKDF2 made = PasswordHashPBKDF2::HashPassword(
            "fuzz", record->GetSalt(), record->GetIterations(), record->GetHash().GetLength());
        FL_FUZZ_CHECK(made.Verify("fuzz"));
        FL_FUZZ_CHECK(record->Verify("fuzz") == (made.GetHash() == record->GetHash()));
    }
    return 0;
}
