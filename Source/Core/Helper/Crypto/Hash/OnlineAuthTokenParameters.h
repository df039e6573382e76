#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// What an online authentication token is built from. The ids below are the token command's parameter ids;
// their meaning belongs to the account and login code that fills them. Every optional value is absent until
// its setter stores it.
class OnlineAuthTokenParameters {
public:
    // parameter1 and parameter3: the two integers every token carries (ids 1 and 3); text: id 5 (left out
    // of the token when empty); macKey: the bytes of the MAC key that signs the token, kept in a buffer that
    // is wiped on release (the caller's when it already is, else a copy). Id 11 starts as 1.
    OnlineAuthTokenParameters(int32_t parameter1, int32_t parameter3, std::string text,
                              flstd::ByteArrayWrapper macKey);

    int32_t GetParameter1() const { return m_parameter1; }
    int32_t GetParameter3() const { return m_parameter3; }
    const std::string& GetText() const { return m_text; }
    const flstd::ByteArrayWrapper& GetMacKey() const { return m_macKey; }

    uint32_t GetParameter11() const { return m_parameter11; }
    void SetParameter11(uint32_t value) { m_parameter11 = value; }

    // Optional values: each setter stores the value and marks it present.
    void SetParameter2(int32_t value) { m_parameter2 = value; }
    void SetParameter7(int32_t value) { m_parameter7 = value; }
    void SetParameter9(int32_t value) { m_parameter9 = value; }
    void SetParameter10(int32_t value) { m_parameter10 = value; }
    void SetParameter12(int32_t value) { m_parameter12 = value; }
    void SetParameter13(bool value) { m_parameter13 = value; }
    void SetParameter14(int32_t value) { m_parameter14 = value; }
    void SetParameter15(int32_t value) { m_parameter15 = value; }

    const std::optional<int32_t>& GetParameter2() const { return m_parameter2; }
    const std::optional<int32_t>& GetParameter7() const { return m_parameter7; }
    const std::optional<int32_t>& GetParameter9() const { return m_parameter9; }
    const std::optional<int32_t>& GetParameter10() const { return m_parameter10; }
    const std::optional<int32_t>& GetParameter12() const { return m_parameter12; }
    const std::optional<bool>& GetParameter13() const { return m_parameter13; }
    const std::optional<int32_t>& GetParameter14() const { return m_parameter14; }
    const std::optional<int32_t>& GetParameter15() const { return m_parameter15; }

private:
    int32_t m_parameter1;
    int32_t m_parameter3;
    std::string m_text;
    flstd::ByteArrayWrapper m_macKey;
    uint32_t m_parameter11 = 1;
    std::optional<int32_t> m_parameter2;
    std::optional<int32_t> m_parameter7;
    std::optional<int32_t> m_parameter9;
    std::optional<int32_t> m_parameter10;
    std::optional<int32_t> m_parameter12;
    std::optional<bool> m_parameter13;
    std::optional<int32_t> m_parameter14;
    std::optional<int32_t> m_parameter15;
};

}  // namespace flencrypt
