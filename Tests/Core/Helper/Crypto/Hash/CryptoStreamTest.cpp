#include <cryptopp/aes.h>
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Core/Helper/Crypto/Hash/CryptoStream.h"
#include "Core/Helper/Crypto/Hash/HashTestSupport.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CryptoError;
using flencrypt::CryptoException;
using flencrypt::CryptoStream;
using fltest::Bytes;

const std::string kKey(16, 'k');
const std::string kNonce(12, 'n');
const std::string kPrefix = "PREFIX";

std::string ToString(const flstd::ByteArrayWrapper& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}

// A GCM stream built the way the streaming ciphers build theirs: the prefix is written first, the filter
// reaches the sink through a redirector.
std::shared_ptr<CryptoStream> MakeGcmStream(bool encrypt) {
    auto output = std::make_shared<std::stringstream>();
    auto sink = std::make_shared<CryptoPP::FileSink>(*output);
    std::shared_ptr<CryptoPP::AuthenticatedSymmetricCipher> cipher;
    std::shared_ptr<CryptoPP::BufferedTransformation> filter;
    if (encrypt) {
        auto e = std::make_shared<CryptoPP::GCM<CryptoPP::AES>::Encryption>();
        e->SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(kKey.data()), kKey.size(),
                        reinterpret_cast<const CryptoPP::byte*>(kNonce.data()), kNonce.size());
        *output << kPrefix;
        filter =
            std::make_shared<CryptoPP::AuthenticatedEncryptionFilter>(*e, new CryptoPP::Redirector(*sink));
        cipher = e;
    } else {
        auto d = std::make_shared<CryptoPP::GCM<CryptoPP::AES>::Decryption>();
        d->SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(kKey.data()), kKey.size(),
                        reinterpret_cast<const CryptoPP::byte*>(kNonce.data()), kNonce.size());
        filter =
            std::make_shared<CryptoPP::AuthenticatedDecryptionFilter>(*d, new CryptoPP::Redirector(*sink));
        cipher = d;
    }
    return std::make_shared<CryptoStream>(output, sink, filter, cipher);
}

// The same encryption in one call of the library.
std::string GcmInOneGo(const std::string& plaintext) {
    CryptoPP::GCM<CryptoPP::AES>::Encryption e;
    e.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(kKey.data()), kKey.size(),
                   reinterpret_cast<const CryptoPP::byte*>(kNonce.data()), kNonce.size());
    std::string out;
    CryptoPP::StringSource(plaintext, true,
                           new CryptoPP::AuthenticatedEncryptionFilter(e, new CryptoPP::StringSink(out)));
    return out;
}

class CryptoStreamTest : public fltest::CoreRuntime {};

TEST_F(CryptoStreamTest, PiecesConcatenateToTheWholeOutput) {
    const std::string first(100, 'a');
    const std::string second = "and the rest of the message";

    auto stream = MakeGcmStream(true);
    const std::string piece1 = ToString(stream->Put(Bytes(first)));
    const std::string piece2 = ToString(stream->Put(Bytes(second)));
    const std::string piece3 = ToString(stream->Finish());
    EXPECT_TRUE(stream->IsFinished());

    // The prefix comes out with the first piece, the 16-byte tag with the last.
    EXPECT_EQ(piece1.substr(0, kPrefix.size()), kPrefix);
    EXPECT_GE(piece3.size(), 16u);
    EXPECT_EQ(piece1 + piece2 + piece3, kPrefix + GcmInOneGo(first + second));

    // And a decrypting stream gives the plaintext back, checking the tag at the end.
    const std::string ciphertext = (piece1 + piece2 + piece3).substr(kPrefix.size());
    auto decrypt = MakeGcmStream(false);
    std::string plaintext = ToString(decrypt->Put(Bytes(ciphertext.substr(0, 50))));
    plaintext += ToString(decrypt->Put(Bytes(ciphertext.substr(50))));
    plaintext += ToString(decrypt->Finish());
    EXPECT_EQ(plaintext, first + second);
}

TEST_F(CryptoStreamTest, EmptyPutsGiveNothingNew) {
    auto stream = MakeGcmStream(true);
    EXPECT_EQ(ToString(stream->Put(flstd::ByteArrayWrapper())), kPrefix);
    EXPECT_TRUE(stream->Put(flstd::ByteArrayWrapper()).IsEmpty());
    EXPECT_EQ(ToString(stream->Finish()), GcmInOneGo(""));
}

TEST_F(CryptoStreamTest, AFailedTagCheckFailsFinishWithCode6) {
    const std::string whole = GcmInOneGo("secret message");
    std::string tampered = whole;
    tampered.back() ^= 0x01;

    auto decrypt = MakeGcmStream(false);
    decrypt->Put(Bytes(tampered));
    try {
        decrypt->Finish();
        FAIL() << "a tampered tag passed";
    } catch (const CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::InternalError);
        EXPECT_EQ(std::string(e.what()).rfind("CryptoStream::Finish(): Error: \"", 0), 0u) << e.what();
    }
}

TEST_F(CryptoStreamTest, AFinishedStreamTakesNoMoreInput) {
    // Going on after the end would start a second message under the same key and nonce.
    auto stream = MakeGcmStream(true);
    stream->Put(Bytes("message"));
    stream->Finish();
    try {
        stream->Put(Bytes("another"));
        FAIL() << "a finished stream took more input";
    } catch (const CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::InvalidOperation);
    }
    EXPECT_THROW(stream->Finish(), CryptoException);
}

// A filter whose every input fails, as a library filter fails on bad data.
class FailingFilter : public CryptoPP::Bufferless<CryptoPP::Filter> {
public:
    size_t Put2(const CryptoPP::byte*, size_t, int, bool) override {
        throw CryptoPP::Exception(CryptoPP::Exception::OTHER_ERROR, "bad input");
    }
};

TEST_F(CryptoStreamTest, ALibraryErrorInPutBecomesCode6WithItsMessage) {
    auto output = std::make_shared<std::stringstream>();
    auto sink = std::make_shared<CryptoPP::FileSink>(*output);
    auto cipher = std::make_shared<CryptoPP::GCM<CryptoPP::AES>::Encryption>();
    CryptoStream stream(output, sink, std::make_shared<FailingFilter>(), cipher);
    try {
        stream.Put(Bytes("x"));
        FAIL() << "the library error was lost";
    } catch (const CryptoException& e) {
        EXPECT_STREQ(e.what(), "CryptoStream::Put(): Error: \"bad input\"");
        EXPECT_EQ(e.GetErrorCode(), CryptoError::InternalError);
    }
}

TEST_F(CryptoStreamTest, AllFourPartsAreRequired) {
    auto output = std::make_shared<std::stringstream>();
    auto sink = std::make_shared<CryptoPP::FileSink>(*output);
    auto cipher = std::make_shared<CryptoPP::GCM<CryptoPP::AES>::Encryption>();
    EXPECT_THROW(CryptoStream(output, sink, nullptr, cipher), CryptoException);
    EXPECT_THROW(CryptoStream(nullptr, sink, std::make_shared<FailingFilter>(), cipher), CryptoException);
}

}  // namespace
