#include "Core/Helper/Crypto/BuddyPacking/BuddyCommandPacking.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/Frame/Crc32.h"
#include "Core/Helper/Logging/Logging.h"

namespace flhelper {
namespace {

constexpr uint32_t kEncryptionModeRsa = 1;
constexpr uint32_t kEncryptionModeRsaOnly = 3;

uint16_t EncryptedFrameType(uint16_t frameType) {
    return frameType == CMD_BUDDY ? CMD_BUDDY_ENCRYPTED : frameType;
}

// One frame of `type` whose payload is the header followed by `length` bytes.
CCommand MakePiece(uint16_t type, const std::array<uint8_t, BuddyPieceHeader::Size>& header,
                   const uint8_t* piece, uint64_t length) {
    CCommand frame(type);
    frame.AllocateData(header.size() + length);
    std::memcpy(frame.GetData(), header.data(), header.size());
    if (length > 0) std::memcpy(frame.GetData() + header.size(), piece, length);
    return frame;
}

// Cuts the bytes into pieces of `pieceSize` with the fragment bits of a split command.
std::vector<CCommand> CutIntoPieces(uint16_t type, const BuddyPieceHeader& header, const uint8_t* bytes,
                                    uint64_t length, uint64_t pieceSize) {
    const auto headerBytes = header.ToBytes();
    std::vector<CCommand> frames;
    if (length <= pieceSize) {
        frames.push_back(MakePiece(type, headerBytes, bytes, length));  // fragment bits 3 from construction
        return frames;
    }
    const uint64_t count = (length + pieceSize - 1) / pieceSize;
    frames.reserve(count);
    for (uint64_t index = 0; index < count; ++index) {
        const uint64_t offset = index * pieceSize;
        CCommand frame = MakePiece(type, headerBytes, bytes + offset, std::min(pieceSize, length - offset));
        frame.SetFragmentMarker(index == 0           ? CCommand::kFragmentFirst
                                : index + 1 == count ? CCommand::kFragmentLast
                                                     : 0);
        frames.push_back(std::move(frame));
    }
    return frames;
}

void Append(std::vector<CCommand>& frames, std::vector<CCommand>&& packed) {
    frames.insert(frames.end(), std::make_move_iterator(packed.begin()),
                  std::make_move_iterator(packed.end()));
}

}  // namespace

bool CreateBuddyCommands(std::vector<CCommand>& frames, const BCommand& command,
                         const BuddyPieceHeader& header, const CEncryption* rsaEncryptor,
                         const uint8_t* sessionKey, uint16_t frameType) {
    const uint32_t mode = command.GetParamEncryptionMode();
    const bool chunked = sessionKey != nullptr && mode != 0 && mode != kEncryptionModeRsaOnly;
    const bool rsa =
        !chunked && rsaEncryptor != nullptr && (mode == kEncryptionModeRsa || mode == kEncryptionModeRsaOnly);

    // The session key travels inside the command only when the command leaves encrypted; a plain buddy
    // frame is not even scrambled on the wire.
    const BCommand* toSend = &command;
    BCommand withKey;
    if (command.GetCommandType() == 4 && sessionKey != nullptr && (chunked || rsa)) {
        withKey = command;
        withKey.AddParam(kBuddySessionKeyParam, sessionKey, kBuddySessionKeySize);
        toSend = &withKey;
    }
    const flstd::ByteArrayWrapper serialized = toSend->Serialize();

    if (chunked) {
        return CreateEncryptedChunkCommands(frames, serialized.GetData(), serialized.GetLength(), sessionKey,
                                            &header, EncryptedFrameType(frameType));
    }

    if (rsa) {
        const uint64_t length = serialized.GetLength();
        const uint64_t capacity = length * 3 / 2 + 128;
        std::vector<uint8_t> buffer;
        uint32_t encryptedLength = static_cast<uint32_t>(length);
        bool encrypted = false;
        if (capacity <= std::numeric_limits<uint32_t>::max()) {
            buffer.resize(static_cast<size_t>(capacity));
            if (length > 0) std::memcpy(buffer.data(), serialized.GetData(), static_cast<size_t>(length));
            encrypted =
                rsaEncryptor->RSAEncrypt(buffer.data(), encryptedLength, static_cast<uint32_t>(capacity));
        }
        if (!encrypted) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"CreateBuddyCommands: RSA encryption for the partner failed, command "
                               L"type %1% (%2% bytes) not sent") %
                    static_cast<int>(command.GetCommandType()) % length);
            return false;
        }
        Append(frames, CutIntoPieces(EncryptedFrameType(frameType), header, buffer.data(), encryptedLength,
                                     kBuddyRsaPieceSize));
        return true;
    }

    Append(frames,
           CutIntoPieces(frameType, header, serialized.GetData(), serialized.GetLength(), kBuddyPieceSize));
    return true;
}

bool CreateEncryptedChunkCommands(std::vector<CCommand>& frames, const uint8_t* bytes, uint64_t length,
                                  const uint8_t* sessionKey, const BuddyPieceHeader* header,
                                  uint16_t frameType) {
    if (sessionKey == nullptr || (bytes == nullptr && length > 0)) {
        FL_LOG(LogLevelError, L"CreateEncryptedChunkCommands: no session key or no data");
        return false;
    }
    const size_t headerSize = header != nullptr ? BuddyPieceHeader::Size : 0;
    std::vector<CCommand> packed;
    packed.reserve(static_cast<size_t>((length + kBuddyChunkSize - 1) / kBuddyChunkSize));
    for (uint64_t offset = 0; offset < length; offset += kBuddyChunkSize) {
        const uint32_t plainLength =
            static_cast<uint32_t>(std::min<uint64_t>(kBuddyChunkSize, length - offset));
        const uint32_t paddedLength = (plainLength + CEncryption::kSessionBlockSize - 1) /
                                      CEncryption::kSessionBlockSize * CEncryption::kSessionBlockSize;

        CCommand frame(frameType);
        frame.AllocateData(headerSize + 4 + paddedLength);
        uint8_t* payload = frame.GetData();
        if (header != nullptr) {
            const auto headerBytes = header->ToBytes();
            std::memcpy(payload, headerBytes.data(), headerBytes.size());
        }
        uint8_t* chunk = payload + headerSize + 4;
        std::memcpy(chunk, bytes + offset, plainLength);
        std::memset(chunk + plainLength, 0, paddedLength - plainLength);

        const uint32_t crc = ComputeCrc32(chunk, paddedLength);
        for (int i = 0; i < 4; ++i) payload[headerSize + i] = static_cast<uint8_t>(crc >> (8 * i));
        if (!CEncryption::EncryptSessionChunk(chunk, paddedLength, sessionKey)) {
            FL_LOG(LogLevelError, L"CreateEncryptedChunkCommands: encrypting a chunk failed");
            return false;
        }
        packed.push_back(std::move(frame));
    }
    Append(frames, std::move(packed));
    return true;
}

}  // namespace flhelper
