#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Core/Helper/ClientInfo/ClientInfo.h"
#include "Core/Helper/ClientInfo/SmartAccessData.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Version/VersionString.h"

namespace fltest::messages {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) return {};
    return Bytes(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

inline flstd::ByteArrayWrapper ToArray(const Bytes& bytes) { return {bytes.data(), bytes.size()}; }

// The wire form of a wide string parameter: UTF-16LE code units and a 2-byte zero.
inline Bytes Utf16z(const std::string& ascii) {
    Bytes bytes;
    for (char c : ascii) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

inline flversion::VersionString MakeVersion(uint32_t major, uint32_t minor, uint32_t build) {
    flversion::VersionString version;
    version.SetMajor(major);
    version.SetMinor(minor);
    version.SetBuild(build);
    return version;
}

// A client record with every field set.
inline flhelper::ClientInfo MakeClient() {
    flhelper::ClientInfo client;
    client.SetSourceId(3);
    client.SetClientId(123456789);
    client.SetVersion(MakeVersion(15, 8, 3));
    client.SetMID(L"m-1");
    client.SetPreferredRouter(L"router9");
    client.SetTerminalServerUserId(4);
    return client;
}

// An active smart-access record whose digest and secret must never be printed.
inline flhelper::SmartAccessData MakeSmartAccess() {
    flhelper::SmartAccessData smartAccess;
    smartAccess.SetAccess(2);
    smartAccess.SetAccount(77);
    smartAccess.SetTargetBuddy(88);
    smartAccess.SetPasswordHash(L"SECRETHASH==");
    smartAccess.SetSessionSecret(ToArray({0xDE, 0xAD, 0xBE, 0xEF}));
    smartAccess.SetSessionId(99);
    return smartAccess;
}

// Runs the call and checks that it throws E with exactly this message.
template <typename E>
void ExpectThrowWithMessage(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const E& error) {
        EXPECT_EQ(message, error.what());
    }
}

}  // namespace fltest::messages
