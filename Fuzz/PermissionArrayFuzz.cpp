// Permission arrays in their packed form, as meeting commands carry them: unpacking, packing back and the
// alteration sets between two arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Core/Helper/Meeting/CSparseArray.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "FuzzInput.h"

namespace {

void Permissions(flfuzz::FuzzInput& input) {
    const std::vector<uint8_t> basePacked = input.TakeShortVector();
    const std::vector<uint8_t> packed = input.TakeRest();
    const auto array = flhelper::PermissionArray::Unpack(packed.data(), packed.size());
    // The packed form of what was read is the input without its trailing zero bytes.
    const flstd::ByteArrayWrapper repacked = array.Pack();
    size_t significant = packed.size();
    while (significant > 0 && packed[significant - 1] == 0) --significant;
    FL_FUZZ_CHECK(repacked.GetLength() == significant);
    for (size_t i = 0; i < significant; ++i) FL_FUZZ_CHECK(repacked.GetData()[i] == packed[i]);
    FL_FUZZ_CHECK(flhelper::PermissionArray::Unpack(repacked) == array);

    const auto base = flhelper::PermissionArray::Unpack(basePacked.data(), basePacked.size());
    const auto alterations = flhelper::PermissionArray::MakeAlterations(array, base);
    const auto applied = flhelper::PermissionArray::ApplyAlterations(base, alterations);
    // Alterations made from an array whose values are all 1 or 2 lead back to it.
    bool onlySettable = true;
    for (const auto& [key, value] : array.GetEntries()) onlySettable &= static_cast<uint32_t>(value) != 3;
    if (onlySettable) FL_FUZZ_CHECK(applied == array);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    Permissions(input);
    return 0;
}
