#pragma once

#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace statisticswire {

// "18 01 28 04" -> the four bytes.
inline std::string FromHex(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

inline std::string ToHex(const std::string& bytes) {
    std::string out;
    for (unsigned char byte : bytes) {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%02X" : " %02X", byte);
        out += buffer;
    }
    return out;
}

inline std::string SerializedHex(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return ToHex(out);
}

}  // namespace statisticswire
