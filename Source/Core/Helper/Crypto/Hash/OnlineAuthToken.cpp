#include "Core/Helper/Crypto/Hash/OnlineAuthToken.h"

#include <optional>

#include "Core/Helper/Crypto/Hash/CryptoMAC_HMAC_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/RandomHelpers.h"

namespace flencrypt {

namespace {

void AddIfSet(flhelper::BCommand& command, uint8_t id, const std::optional<int32_t>& value) {
    if (value) {
        command.AddParamInt32(id, *value);
    }
}

}  // namespace

OnlineAuthToken::OnlineAuthToken() : m_command(TokenCommandType, TokenCommandClass) {}

OnlineAuthToken::OnlineAuthToken(const OnlineAuthTokenParameters& parameters,
                                 const IRandomSource& randomSource)
    : m_command(TokenCommandType, TokenCommandClass) {
    AddIfSet(m_command, ParamId10, parameters.GetParameter10());
    AddIfSet(m_command, ParamId7, parameters.GetParameter7());
    AddIfSet(m_command, ParamId14, parameters.GetParameter14());
    AddIfSet(m_command, ParamId9, parameters.GetParameter9());
    AddIfSet(m_command, ParamId12, parameters.GetParameter12());
    AddIfSet(m_command, ParamId2, parameters.GetParameter2());
    if (parameters.GetParameter13()) {
        m_command.AddParamBool(ParamId13, *parameters.GetParameter13());
    }
    AddIfSet(m_command, ParamId15, parameters.GetParameter15());
    m_command.AddParamUInt32(ParamId11, parameters.GetParameter11());
    m_command.AddParamBool(ParamHas7, parameters.GetParameter7().has_value());
    m_command.AddParamBool(ParamHas9, parameters.GetParameter9().has_value());
    m_command.AddParamInt32(ParamId1, parameters.GetParameter1());
    m_command.AddParamInt32(ParamId3, parameters.GetParameter3());
    m_command.AddParamNarrowString(ParamText, parameters.GetText());
    const auto generator = randomSource.CreateGenerator();
    m_command.AddParamByteArray(ParamNonce, GenerateRandomBytes(*generator, NonceLength));

    flstd::ByteArrayWrapper tokenBytes = m_command.Serialize();
    CryptoMAC_HMAC_SHA2_512 mac(CryptoKeyMAC::FromKeyBytes(parameters.GetMacKey()));
    mac.Update(tokenBytes);
    m_mac = mac.Final();
    m_tokenBytes = std::move(tokenBytes);
}

std::string OnlineAuthToken::GetTextParameter() const {
    return m_command.GetParamNarrowString(ParamText).second;
}

int32_t OnlineAuthToken::GetParameter10() const { return m_command.GetParamInt32(ParamId10).second; }

bool SignedTokenIsValid(const OnlineAuthToken& token) {
    const flhelper::BCommand& command = token.GetCommand();
    return !token.GetTokenBytes().IsEmpty() && !token.GetMac().IsEmpty() &&
           !token.GetTextParameter().empty() && command.GetParamLength(OnlineAuthToken::ParamId3) == 4 &&
           command.GetParamLength(OnlineAuthToken::ParamId2) == 4 &&
           command.GetParamLength(OnlineAuthToken::ParamId1) == 4 &&
           command.GetCommandClass() == OnlineAuthToken::TokenCommandClass &&
           command.GetCommandType() == OnlineAuthToken::TokenCommandType;
}

}  // namespace flencrypt
