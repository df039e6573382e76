// Stored values as the settings storage reads them from preference and policy files: a JSON leaf read as
// the kind a property's flag word names. Whatever decodes encodes again and decodes to the same value;
// an encrypted leaf's bytes go through the storage decryption with a fixed key text.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/SettingsStorage/StorageEncrypter.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/Storage/StorageValueCoding.h"
#include "FuzzInput.h"
#include "Platform/Preferences/PreferenceValues.h"

namespace {

// The kind bits of the upper word (double, int32, int64, text, bool, byte array), alone or as a list.
constexpr flsettings::PropertyFlags kKinds[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20};
constexpr flsettings::PropertyFlags kVector = 0x40;

flsettings::PropertyFlags FlagsOf(uint8_t choice) {
    if ((choice & 0x80) != 0) return 0;  // no kind: the kind it was written with
    flsettings::PropertyFlags kind = kKinds[(choice & 0x7) % 6];
    if ((choice & 0x8) != 0) kind |= kVector;
    return kind << 32;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const flsettings::PropertyFlags flags = FlagsOf(input.TakeByte());
    const std::string text = input.TakeRestAsString();
    Json::Value leaf;
    std::string error;
    if (!JsonHelper::ReadFromString(text, leaf, &error)) return 0;
    (void)flsettings::StorageValueCoding::DescribeJsonType(leaf);

    if (leaf.isObject() && leaf.isMember(flplatform::PreferenceValues::EncryptedMember) &&
        leaf[flplatform::PreferenceValues::EncryptedMember].isString()) {
        const std::string encoded = leaf[flplatform::PreferenceValues::EncryptedMember].asString();
        const std::vector<uint8_t> bytes = flstd::Base64Decode(encoded);
        const auto buffer = std::make_shared<uint8_t[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), buffer.get());
        flhelper::StorageEncrypter encrypter;
        try {
            (void)encrypter.DecryptWithPadding(L"fuzz storage key",
                                               flstd::ByteArrayTuple{bytes.size(), buffer});
        } catch (const flstd::CException&) {
            // A length that is not a whole number of blocks is refused.
        }
    }

    const auto value = flsettings::StorageValueCoding::Decode(leaf, flags);
    if (!value) return 0;
    FL_FUZZ_CHECK(!value->IsUndefined());
    const auto encoded = flsettings::StorageValueCoding::Encode(*value);
    FL_FUZZ_CHECK(encoded.has_value());
    const auto again = flsettings::StorageValueCoding::Decode(*encoded, flags);
    FL_FUZZ_CHECK(again.has_value() && *again == *value);
    return 0;
}
