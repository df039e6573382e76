// Signed revision answers from the download service. The first byte chooses: even, the rest is the answer
// as received, checked against the fuzz key; odd, the rest is the answer's JSON, which the target signs
// itself so that the record reader behind the signature check is reached. The second byte moves "now" by
// -128 to +127 seconds. An accepted answer must be the record its signed bytes hold, for the asked ID and
// not expired; a signed answer is accepted exactly when its bytes are such a record.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionAnswer.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionInfo.h"
#include "CustomConfigurationFuzzKey.h"
#include "DeterministicRandom.h"
#include "FuzzInput.h"

using flcustomizable::CustomConfigurationRevisionAnswer;
using flcustomizable::CustomConfigurationRevisionInfo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const bool signHere = input.TakeBool();
    const int64_t now = flfuzz::kCustomConfigurationFuzzNow + static_cast<int64_t>(input.TakeByte()) - 128;
    const std::string rest = input.TakeRestAsString();
    const auto key = flfuzz::CustomConfigurationFuzzKey();

    std::string body = rest;
    if (signHere) {
        flencrypt::SignatureRSA_SHA2_512 signer(key);
        const flfuzz::DeterministicRandom random(size);
        const flstd::ByteArrayWrapper signature = signer.Sign(
            flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(rest.data()), rest.size()), random);
        body = CustomConfigurationRevisionAnswer::Envelope(
            rest, std::string(reinterpret_cast<const char*>(signature.GetData()), signature.GetLength()));
    }

    std::string reason;
    const std::optional<CustomConfigurationRevisionInfo> info =
        CustomConfigurationRevisionAnswer::Verify(body, "AB12", key, now, reason);
    std::string answer;
    std::string signature;
    std::string openReason;
    const bool opened = CustomConfigurationRevisionAnswer::Open(body, answer, signature, openReason);
    std::string parseReason;
    const std::optional<CustomConfigurationRevisionInfo> record =
        opened ? CustomConfigurationRevisionInfo::Parse(answer, parseReason) : std::nullopt;
    if (info) {
        FL_FUZZ_CHECK(opened && record && *record == *info);
        FL_FUZZ_CHECK(info->id == "AB12" && info->expires >= now && info->revision >= 0);
        // The record writes back to JSON that reads as the same record.
        std::string again;
        FL_FUZZ_CHECK(CustomConfigurationRevisionInfo::Parse(info->ToJson(), again) == info);
    } else {
        FL_FUZZ_CHECK(!reason.empty());
    }
    if (signHere && !rest.empty()) {
        FL_FUZZ_CHECK(opened && answer == rest);
        const bool acceptable = record && record->id == "AB12" && record->expires >= now;
        FL_FUZZ_CHECK(info.has_value() == acceptable);
    }
    return 0;
}
