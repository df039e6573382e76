#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionAnswer.h"

#include <json/value.h>

#include <exception>

#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationPackage.h"

namespace flcustomizable {
namespace {

flstd::ByteArrayWrapper Bytes(const std::string& text) {
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string Base64(const std::string& bytes) {
    return flstd::WideToUtf8(
        flstd::Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

bool CustomConfigurationRevisionAnswer::Open(const std::string& body, std::string& answer,
                                             std::string& signature, std::string& reason) {
    Json::Value root;
    if (!JsonHelper::ReadFromString(body, root, nullptr) || !root.isObject()) {
        reason = "revision answer is not a JSON object";
        return false;
    }
    const Json::Value& answerText = root["answer"];
    const Json::Value& signatureText = root["signature"];
    if (!signatureText.isString()) {
        reason = "revision answer is not signed";
        return false;
    }
    if (!answerText.isString() ||
        !CustomConfigurationPackage::DecodeStrictBase64(answerText.asString(), answer) || answer.empty()) {
        reason = "revision answer has no valid \"answer\"";
        return false;
    }
    if (!CustomConfigurationPackage::DecodeStrictBase64(signatureText.asString(), signature) ||
        signature.empty()) {
        reason = "revision answer has no valid \"signature\"";
        return false;
    }
    return true;
}

std::optional<CustomConfigurationRevisionInfo> CustomConfigurationRevisionAnswer::Verify(
    const std::string& body, const std::string& expectedId,
    const std::shared_ptr<flencrypt::ICryptoKey>& signingKey, int64_t now, std::string& reason) {
    if (!signingKey) {
        reason = "no signing key";
        return std::nullopt;
    }
    std::string answer;
    std::string signature;
    if (!Open(body, answer, signature, reason)) return std::nullopt;
    bool valid = false;
    try {
        flencrypt::SignatureRSA_SHA2_512 verifier(signingKey);
        valid = verifier.Verify(Bytes(answer), Bytes(signature));
    } catch (const std::exception& exception) {
        LogException(L"CustomConfigurationRevisionAnswer: signature check failed: ", exception);
        valid = false;
    }
    if (!valid) {
        reason = "revision answer signature does not verify";
        return std::nullopt;
    }
    std::optional<CustomConfigurationRevisionInfo> info =
        CustomConfigurationRevisionInfo::Parse(answer, reason);
    if (!info) return std::nullopt;
    if (info->id != expectedId) {
        reason = "revision answer is for another configuration ID";
        return std::nullopt;
    }
    if (info->expires < now) {
        reason = "revision answer expired";
        return std::nullopt;
    }
    return info;
}

std::string CustomConfigurationRevisionAnswer::Sign(const CustomConfigurationRevisionInfo& info,
                                                    const std::shared_ptr<flencrypt::ICryptoKey>& signingKey,
                                                    const flencrypt::IRandomSource& random) {
    const std::string answer = info.ToJson();
    flencrypt::SignatureRSA_SHA2_512 signer(signingKey);
    const flstd::ByteArrayWrapper signature = signer.Sign(Bytes(answer), random);
    return Envelope(answer, std::string(reinterpret_cast<const char*>(signature.GetData()),
                                        static_cast<size_t>(signature.GetLength())));
}

std::string CustomConfigurationRevisionAnswer::Envelope(const std::string& answer,
                                                        const std::string& signature) {
    Json::Value root(Json::objectValue);
    root["answer"] = Base64(answer);
    root["signature"] = Base64(signature);
    return JsonHelper::WriteToString(root);
}

}  // namespace flcustomizable
