#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/BuddyPacking/BuddyCommandPacking.h"
#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/Frame/CCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flhelper::BuddyPieceHeader;
using flhelper::CCommand;
using flhelper::CEncryption;
using flhelper::CreateBuddyCommands;
using flhelper::CreateEncryptedChunkCommands;
using Bytes = std::vector<uint8_t>;

constexpr std::array<uint8_t, 16> kSessionKey = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87,
                                                 0x98, 0xA9, 0xBA, 0xCB, 0xDC, 0xED, 0xFE, 0x0F};

BuddyPieceHeader TestHeader() {
    BuddyPieceHeader header;
    header.leadingByte = 0x5A;
    for (size_t i = 0; i < header.value.size(); ++i) header.value[i] = static_cast<uint8_t>(0xC0 + i);
    header.number = 0x04030201;
    return header;
}

// A command of type `type` whose wire form has exactly `size` bytes (one parameter of size - 7 bytes).
BCommand CommandOfSize(uint64_t size, uint8_t type = 7) {
    BCommand command(type);
    Bytes value(size - 7);
    for (size_t i = 0; i < value.size(); ++i) value[i] = static_cast<uint8_t>(i * 31 + 5);
    command.AddParam(1, value.data(), value.size());
    EXPECT_EQ(size, command.GetSerializedSize());
    return command;
}

Bytes Payload(const CCommand& frame) { return Bytes(frame.GetData(), frame.GetData() + frame.GetLength()); }

Bytes SerializedBytes(const BCommand& command) {
    const auto bytes = command.Serialize();
    return Bytes(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

// The pieces behind the 24-byte header of every frame, joined.
Bytes JoinPieces(const std::vector<CCommand>& frames) {
    Bytes joined;
    for (const auto& frame : frames) {
        EXPECT_GE(frame.GetLength(), BuddyPieceHeader::Size);
        joined.insert(joined.end(), frame.GetData() + BuddyPieceHeader::Size,
                      frame.GetData() + frame.GetLength());
    }
    return joined;
}

bool Contains(const Bytes& haystack, const std::array<uint8_t, 16>& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

class BuddyCommandPackingTest : public fltest::CoreRuntime {
protected:
    // An encryptor whose partner is this machine: what it encrypts, RSADecrypt opens.
    static CEncryption PartnerIsUs() {
        static const bool generated = [] {
            CEncryption::GenerateKeyPair();
            return true;
        }();
        (void)generated;
        std::array<uint8_t, CEncryption::kPublicKeyBlobSize> blob{};
        uint32_t length = blob.size();
        EXPECT_TRUE(CEncryption::ExportPublicKey(CEncryption::kEncryptionKey, blob.data(), length));
        CEncryption encryption;
        EXPECT_TRUE(encryption.ReadPartnerPublicKey(blob.data(), length));
        return encryption;
    }

    static Bytes RsaDecrypt(Bytes ciphertext) {
        uint32_t length = static_cast<uint32_t>(ciphertext.size());
        EXPECT_TRUE(CEncryption::RSADecrypt(ciphertext.data(), length));
        ciphertext.resize(length);
        return ciphertext;
    }

    // Decrypts every chunk frame as the receiver does and joins the plain chunks (with their padding).
    static Bytes DecryptChunks(const std::vector<CCommand>& frames, size_t headerSize) {
        Bytes joined;
        for (const auto& frame : frames) {
            Bytes payload = Payload(frame);
            uint8_t* data = payload.data() + headerSize;
            uint32_t length = static_cast<uint32_t>(payload.size() - headerSize);
            EXPECT_TRUE(CEncryption::DeCryptBCommand(data, length, kSessionKey.data()));
            joined.insert(joined.end(), data, data + length);
        }
        return joined;
    }
};

TEST_F(BuddyCommandPackingTest, PieceHeaderLayout) {
    const auto bytes = TestHeader().ToBytes();
    const std::array<uint8_t, 24> expected = {0x5A, 0,    0,    0,    0xC0, 0xC1, 0xC2, 0xC3,
                                              0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB,
                                              0xCC, 0xCD, 0xCE, 0xCF, 0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(expected, bytes);
}

TEST_F(BuddyCommandPackingTest, PlainCommandsAreCutAtTheFrameLimit) {
    struct Case {
        uint64_t size;
        std::vector<uint64_t> payloadLengths;
        std::vector<uint8_t> fragmentBits;
    };
    const std::vector<Case> cases = {
        {8, {32}, {3}},
        {32744, {32768}, {3}},
        {32745, {32768, 25}, {1, 2}},
        {2 * 32744 + 1, {32768, 32768, 25}, {1, 0, 2}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.size);
        const BCommand command = CommandOfSize(testCase.size);
        std::vector<CCommand> frames;
        ASSERT_TRUE(CreateBuddyCommands(frames, command, TestHeader(), nullptr, nullptr));
        ASSERT_EQ(testCase.payloadLengths.size(), frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(flhelper::CMD_BUDDY, frames[i].GetType());
            EXPECT_EQ(testCase.payloadLengths[i], frames[i].GetLength());
            EXPECT_EQ(testCase.fragmentBits[i], frames[i].GetFragmentMarker());
            EXPECT_EQ(136u, frames[i].GetPriority());
            const auto header = TestHeader().ToBytes();
            EXPECT_TRUE(std::equal(header.begin(), header.end(), frames[i].GetData()));
        }
        EXPECT_EQ(SerializedBytes(command), JoinPieces(frames));
    }
}

TEST_F(BuddyCommandPackingTest, FramesAreAppended) {
    std::vector<CCommand> frames(2);
    ASSERT_TRUE(CreateBuddyCommands(frames, CommandOfSize(10), TestHeader(), nullptr, nullptr));
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ(0, frames[0].GetType());
    EXPECT_EQ(flhelper::CMD_BUDDY, frames[2].GetType());
}

TEST_F(BuddyCommandPackingTest, RsaForThePartnerInPiecesOfWholeBlocks) {
    const CEncryption partner = PartnerIsUs();
    BCommand command = CommandOfSize(40000);
    command.AddParamEncryptionMode(1);
    std::vector<CCommand> frames;
    ASSERT_TRUE(CreateBuddyCommands(frames, command, TestHeader(), &partner, nullptr));

    // 40000 bytes (and the 9 of parameter 249) in 117-byte pieces: 342 blocks of 128 bytes = 43776 bytes.
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(24u + 32640u, frames[0].GetLength());
    EXPECT_EQ(24u + 43776u - 32640u, frames[1].GetLength());
    for (const auto& frame : frames) {
        EXPECT_EQ(flhelper::CMD_BUDDY_ENCRYPTED, frame.GetType());
        EXPECT_EQ(136u, frame.GetPriority());
    }
    EXPECT_EQ(1, frames[0].GetFragmentMarker());
    EXPECT_EQ(2, frames[1].GetFragmentMarker());
    EXPECT_EQ(SerializedBytes(command), RsaDecrypt(JoinPieces(frames)));
}

TEST_F(BuddyCommandPackingTest, SmallRsaCommandIsOneFrame) {
    const CEncryption partner = PartnerIsUs();
    BCommand command(9);
    command.AddParamEncryptionMode(1);
    std::vector<CCommand> frames;
    ASSERT_TRUE(
        CreateBuddyCommands(frames, command, TestHeader(), &partner, nullptr, flhelper::CMD_BUDDY_DIZ));
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(flhelper::CMD_BUDDY_DIZ, frames[0].GetType())
        << "only CMD_BUDDY turns into CMD_BUDDY_ENCRYPTED";
    EXPECT_EQ(24u + 128u, frames[0].GetLength());
    EXPECT_EQ(3, frames[0].GetFragmentMarker());
    EXPECT_EQ(SerializedBytes(command), RsaDecrypt(JoinPieces(frames)));
}

TEST_F(BuddyCommandPackingTest, SessionKeyTravelsOnlyInsideEncryptedCommands) {
    const CEncryption partner = PartnerIsUs();

    // No parameter 249: plain, and the key stays out.
    BCommand plain(4);
    plain.AddParamUInt32(2, 77);
    std::vector<CCommand> frames;
    ASSERT_TRUE(CreateBuddyCommands(frames, plain, TestHeader(), &partner, kSessionKey.data()));
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(flhelper::CMD_BUDDY, frames[0].GetType());
    EXPECT_FALSE(Contains(Payload(frames[0]), kSessionKey));
    BCommand received;
    const Bytes piece = JoinPieces(frames);
    received.Deserialize(piece.data(), piece.size());
    EXPECT_FALSE(received.HasParam(flhelper::kBuddySessionKeyParam));
    EXPECT_EQ(plain, received);

    // Mode 3 asks for RSA: the key goes along, encrypted for the partner.
    BCommand rsa(4);
    rsa.AddParamEncryptionMode(3);
    frames.clear();
    ASSERT_TRUE(CreateBuddyCommands(frames, rsa, TestHeader(), &partner, kSessionKey.data()));
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(flhelper::CMD_BUDDY_ENCRYPTED, frames[0].GetType());
    EXPECT_FALSE(Contains(Payload(frames[0]), kSessionKey));
    const Bytes decrypted = RsaDecrypt(JoinPieces(frames));
    received.Deserialize(decrypted.data(), decrypted.size());
    const auto key = received.GetParam(flhelper::kBuddySessionKeyParam);
    ASSERT_EQ(16u, key.GetLength());
    EXPECT_TRUE(std::equal(kSessionKey.begin(), kSessionKey.end(), key.GetData()));
    EXPECT_FALSE(rsa.HasParam(flhelper::kBuddySessionKeyParam)) << "the caller's command is not changed";

    // A command of another type never carries it.
    BCommand other(5);
    other.AddParamEncryptionMode(3);
    frames.clear();
    ASSERT_TRUE(CreateBuddyCommands(frames, other, TestHeader(), &partner, kSessionKey.data()));
    const Bytes otherPlain = RsaDecrypt(JoinPieces(frames));
    received.Deserialize(otherPlain.data(), otherPlain.size());
    EXPECT_FALSE(received.HasParam(flhelper::kBuddySessionKeyParam));
}

TEST_F(BuddyCommandPackingTest, FailedRsaEncryptionSendsNothing) {
    fltest::LogCapture log;
    const CEncryption noPartnerKey;
    std::vector<CCommand> frames(1);
    for (const uint32_t mode : {1u, 3u}) {
        SCOPED_TRACE(mode);
        BCommand command(4);
        command.AddParamEncryptionMode(mode);
        // With the session key, mode 1 takes the chunk path; mode 3 and mode 1 without a key need RSA.
        EXPECT_FALSE(CreateBuddyCommands(frames, command, TestHeader(), &noPartnerKey,
                                         mode == 3 ? kSessionKey.data() : nullptr));
        EXPECT_EQ(1u, frames.size());
    }
    EXPECT_EQ(2u, log.Count(L"CreateBuddyCommands: RSA encryption for the partner failed"));
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"CreateBuddyCommands: RSA encryption for the partner failed, command "
                             L"type 4"));

    // Without an encryptor the caller chose plain sending.
    BCommand command(4);
    command.AddParamEncryptionMode(3);
    ASSERT_TRUE(CreateBuddyCommands(frames, command, TestHeader(), nullptr, kSessionKey.data()));
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(flhelper::CMD_BUDDY, frames[1].GetType());
    EXPECT_FALSE(Contains(Payload(frames[1]), kSessionKey));
}

TEST_F(BuddyCommandPackingTest, SessionKeyModesGiveChunks) {
    for (const uint32_t mode : {1u, 2u, 7u}) {
        SCOPED_TRACE(mode);
        BCommand command = CommandOfSize(70000, 4);
        command.AddParamEncryptionMode(mode);
        std::vector<CCommand> frames;
        const CEncryption partner;  // not used on this path
        ASSERT_TRUE(CreateBuddyCommands(frames, command, TestHeader(), &partner, kSessionKey.data()));

        // 70000 + 9 (parameter 249) + 21 (parameter 43) = 70030 bytes: 31744 + 31744 + 6542 (6544 padded).
        ASSERT_EQ(3u, frames.size());
        EXPECT_EQ(24u + 4u + 31744u, frames[0].GetLength());
        EXPECT_EQ(24u + 4u + 6544u, frames[2].GetLength());
        for (const auto& frame : frames) {
            EXPECT_EQ(flhelper::CMD_BUDDY_ENCRYPTED, frame.GetType());
            EXPECT_EQ(3, frame.GetFragmentMarker());
            EXPECT_EQ(136u, frame.GetPriority());
            EXPECT_FALSE(Contains(Payload(frame), kSessionKey));
        }
        Bytes plain = DecryptChunks(frames, BuddyPieceHeader::Size);
        ASSERT_EQ(70032u, plain.size());
        BCommand received;
        received.Deserialize(plain.data(), 70030);
        EXPECT_EQ(16u, received.GetParamLength(flhelper::kBuddySessionKeyParam));
        received.RemoveParam(flhelper::kBuddySessionKeyParam);
        EXPECT_EQ(command, received);
    }
}

TEST_F(BuddyCommandPackingTest, ChunkOfSeventeenBytes) {
    Bytes input(17);
    std::iota(input.begin(), input.end(), 1);
    const BuddyPieceHeader header = TestHeader();
    for (const BuddyPieceHeader* withHeader : {&header, static_cast<const BuddyPieceHeader*>(nullptr)}) {
        const size_t headerSize = withHeader != nullptr ? 24 : 0;
        SCOPED_TRACE(headerSize);
        std::vector<CCommand> frames;
        ASSERT_TRUE(CreateEncryptedChunkCommands(frames, input.data(), input.size(), kSessionKey.data(),
                                                 withHeader, 49));
        ASSERT_EQ(1u, frames.size());
        EXPECT_EQ(headerSize + 4 + 32, frames[0].GetLength());
        EXPECT_EQ(49, frames[0].GetType());
        EXPECT_EQ(3, frames[0].GetFragmentMarker());
        EXPECT_EQ(136u, frames[0].GetPriority());

        Bytes padded = input;
        padded.resize(32, 0);
        const Bytes payload = Payload(frames[0]);
        uint32_t checksum = 0;
        std::memcpy(&checksum, payload.data() + headerSize, 4);  // little-endian host
        EXPECT_EQ(crc32(0L, padded.data(), static_cast<uInt>(padded.size())), checksum);
        EXPECT_FALSE(std::equal(padded.begin(), padded.end(), payload.begin() + headerSize + 4));
        EXPECT_EQ(padded, DecryptChunks(frames, headerSize));
    }
}

TEST_F(BuddyCommandPackingTest, ChunksWithoutKeyOrData) {
    std::vector<CCommand> frames;
    const uint8_t byte = 1;
    EXPECT_FALSE(CreateEncryptedChunkCommands(frames, &byte, 1, nullptr, nullptr, 49));
    EXPECT_FALSE(CreateEncryptedChunkCommands(frames, nullptr, 1, kSessionKey.data(), nullptr, 49));
    EXPECT_TRUE(CreateEncryptedChunkCommands(frames, nullptr, 0, kSessionKey.data(), nullptr, 49));
    EXPECT_TRUE(frames.empty());
}

}  // namespace
