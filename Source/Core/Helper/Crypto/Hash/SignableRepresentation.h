#pragma once

#include <cstdint>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// The ids of a signed-field list: the bytes of parameter `listParamId`, one id each, in the order they
// stand (empty when the parameter is absent). Certificates and signed commands read their lists with it.
std::vector<uint8_t> ReadSignedFieldIds(const flhelper::BCommand& command, uint8_t listParamId);

// The bytes a signature over the command covers: for each id of the signed-field list in parameter
// `listParamId`, in list order, the id (1 byte), the length of the parameter's value (u32 little-endian; 0
// when absent) and the value. Throws flencrypt::CryptoException (code 8): "signable representation size
// overflowed" when the total size overflows; "signable representation larger than the command" when a list
// that repeats ids would make the representation larger than 1 MiB and larger than the command itself plus
// five bytes per listed id (a small command must not make us allocate without bound).
flstd::ByteArrayWrapper GetSignableRepresentation(const flhelper::BCommand& command, uint8_t listParamId);

}  // namespace flencrypt
