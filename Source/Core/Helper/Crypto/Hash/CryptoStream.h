#pragma once

#include <cstdint>
#include <memory>
#include <sstream>

#include "Core/Helper/Crypto/Hash/ICryptoStream.h"

namespace CryptoPP {
class BufferedTransformation;
class FileSink;
class StreamTransformation;
}  // namespace CryptoPP

namespace flencrypt {

// The crypto stream through which the streaming ciphers deliver their output. It holds, each shared, the
// in-memory stream that receives the output, the file-sink adapter over it, the library filter, and the
// cipher object the filter uses, so all of them live exactly as long as the stream.
//
// The builder keys the cipher, may write a prefix (for example a nonce) into the output stream, and makes
// the filter over the cipher with the sink attached through a CryptoPP::Redirector, so that the filter does
// not own the sink:
//
//     auto output = std::make_shared<std::stringstream>();
//     auto sink = std::make_shared<CryptoPP::FileSink>(*output);
//     auto filter = std::make_shared<CryptoPP::AuthenticatedEncryptionFilter>(
//         *cipher, new CryptoPP::Redirector(*sink));
//     return std::make_shared<CryptoStream>(output, sink, filter, cipher);
//
// When decrypting, the pieces that Put returns are not yet authenticated: only a Finish that does not
// throw proves them genuine.
//
// After Finish (or a failed Finish) the stream is spent: a further Put or Finish fails with code 7 rather
// than starting a second message under the same key and nonce. One thread at a time.
class CryptoStream : public ICryptoStream {
public:
    // All four must be set; a null part fails with flencrypt::CryptoException "CryptoStream::CryptoStream:
    // missing part" (code 6).
    CryptoStream(std::shared_ptr<std::stringstream> output, std::shared_ptr<CryptoPP::FileSink> sink,
                 std::shared_ptr<CryptoPP::BufferedTransformation> filter,
                 std::shared_ptr<CryptoPP::StreamTransformation> cipher);
    // Releases the filter before the cipher, the sink and the output stream it refers to.
    ~CryptoStream() override;
    CryptoStream(const CryptoStream&) = delete;
    CryptoStream& operator=(const CryptoStream&) = delete;

    // A library error becomes flencrypt::CryptoException "CryptoStream::Put(): Error: \"<message>\"" (code
    // 6).
    flstd::ByteArrayWrapper Put(const flstd::ByteArrayWrapper& bytes) override;
    flstd::ByteArrayWrapper Put(const uint8_t* data, uint64_t length);
    // A library error (also a failed tag check) becomes flencrypt::CryptoException "CryptoStream::Finish():
    // Error: \"<message>\"" (code 6).
    flstd::ByteArrayWrapper Finish() override;

    bool IsFinished() const { return m_finished; }

private:
    // Takes everything the output stream holds and empties it.
    flstd::ByteArrayWrapper TakeOutput();

    std::shared_ptr<std::stringstream> m_output;
    std::shared_ptr<CryptoPP::FileSink> m_sink;
    std::shared_ptr<CryptoPP::BufferedTransformation> m_filter;
    std::shared_ptr<CryptoPP::StreamTransformation> m_cipher;
    bool m_finished = false;
};

}  // namespace flencrypt
