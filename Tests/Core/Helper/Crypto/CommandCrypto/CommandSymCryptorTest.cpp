#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "CommandCryptoTestSupport.h"
#include "Core/Helper/Crypto/CommandCrypto/CommandSymCryptor.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flencrypt::BlockCipherMode;
using flhelper::BCommand;
using flsecurenetwork::CommandSymCryptor;
using fltest::Bytes;
using fltest::TestCipherFactory;

constexpr const wchar_t* kEmptyParameter = L"CommandSymCryptor::Decrypt: empty encrypted data parameter";
constexpr const wchar_t* kDecryptFailed = L"CommandSymCryptor::Decrypt: error decrypting data";
constexpr const wchar_t* kEncryptFailed = L"CommandSymCryptor::Encrypt: error encrypting data";
constexpr const wchar_t* kNotACommand =
    L"CommandSymCryptor::Decrypt: deserialization of decrypted BCommand failed";

constexpr uint8_t kDataParam = 3;

struct Mode {
    std::string name;
    BlockCipherMode mode;
    uint32_t nonceLength;
};

void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

std::shared_ptr<flencrypt::ICryptoKey> NewSessionKey() {
    return std::make_shared<flencrypt::CryptoKeyAES>(false, flencrypt::RandomSource());
}

// A command of the kind the handshake encrypts: class, type, a few parameters, one of them empty.
BCommand SampleCommand() {
    BCommand command(6, 15);
    command.AddParamUInt32(1, 4711);
    command.AddParam(2, Bytes("client secret of some length"));
    command.AddEmptyParam(7);
    command.AddParam(200, flencrypt::RandomSource::GenerateBytes(3000));
    return command;
}

// The ciphertext as a parameter of an outer command, as the handshake messages carry it.
BCommand Carrying(const flstd::ByteArrayWrapper& ciphertext) {
    BCommand outer(4, 15);
    outer.AddParamUInt32(1, 99);
    outer.AddParam(kDataParam, ciphertext);
    return outer;
}

class CommandSymCryptorTest : public fltest::CoreRuntime, public ::testing::WithParamInterface<Mode> {
protected:
    std::shared_ptr<flencrypt::ICryptoKey> m_key = NewSessionKey();
    std::shared_ptr<flencrypt::CipherFactory> m_factory =
        std::make_shared<TestCipherFactory>(GetParam().mode);
    CommandSymCryptor m_cryptor{m_key, m_factory};
    flencrypt::RandomSource m_random;
};

TEST_P(CommandSymCryptorTest, AnEncryptedCommandDecryptsToAnEqualCommand) {
    fltest::LogCapture log;
    const BCommand command = SampleCommand();
    const std::optional<flstd::ByteArrayWrapper> encrypted = m_cryptor.EncryptCommand(command, m_random);
    ASSERT_TRUE(encrypted.has_value());

    // Nonce length, nonce, the wire form encrypted, the tag.
    const uint64_t wireLength = command.Serialize().GetLength();
    EXPECT_EQ(encrypted->GetLength(), 4 + GetParam().nonceLength + wireLength + 16);
    EXPECT_EQ(encrypted->GetData()[0], GetParam().nonceLength);

    // Another cryptor over the same key and cipher decrypts it.
    const CommandSymCryptor receiver(m_key, std::make_shared<TestCipherFactory>(GetParam().mode));
    const std::optional<BCommand> decrypted =
        receiver.DecryptCommand(Carrying(*encrypted), kDataParam, m_random);
    ASSERT_TRUE(decrypted.has_value());
    EXPECT_EQ(*decrypted, command);
    EXPECT_EQ(decrypted->GetCommandClass(), 15);
    EXPECT_EQ(decrypted->GetCommandType(), 6);
    EXPECT_TRUE(log.Lines().empty()) << log.Text();

    // A fresh nonce each time.
    EXPECT_NE(m_cryptor.EncryptCommand(command, m_random), encrypted);
}

TEST_P(CommandSymCryptorTest, BytesRoundTrip) {
    for (const std::string& text : {std::string(), std::string("x"), std::string(1000, 'q')}) {
        SCOPED_TRACE(text.size());
        const std::optional<flstd::ByteArrayWrapper> encrypted =
            m_cryptor.EncryptBytes(Bytes(text), m_random);
        ASSERT_TRUE(encrypted.has_value());
        const std::optional<flstd::ByteArrayWrapper> decrypted = m_cryptor.DecryptBytes(*encrypted, m_random);
        ASSERT_TRUE(decrypted.has_value());
        EXPECT_EQ(*decrypted, Bytes(text));
    }
}

TEST_P(CommandSymCryptorTest, AMissingOrEmptyParameterGivesNothing) {
    fltest::LogCapture log;
    BCommand withoutParameter(4, 15);
    BCommand withEmptyParameter(4, 15);
    withEmptyParameter.AddEmptyParam(kDataParam);

    for (const BCommand* command : {&withoutParameter, &withEmptyParameter}) {
        std::optional<BCommand> result;
        EXPECT_NO_THROW(result = m_cryptor.DecryptCommand(*command, kDataParam, m_random));
        EXPECT_FALSE(result.has_value());
    }
    EXPECT_EQ(log.Count(kEmptyParameter), 2u) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevelError, kEmptyParameter));
    EXPECT_FALSE(log.Contains(kDecryptFailed));
}

TEST_P(CommandSymCryptorTest, AnyChangedByteFailsDecryption) {
    const std::optional<flstd::ByteArrayWrapper> encrypted =
        m_cryptor.EncryptCommand(SampleCommand(), m_random);
    ASSERT_TRUE(encrypted.has_value());
    const uint64_t length = encrypted->GetLength();
    // The nonce length, the nonce, the ciphertext body and the tag.
    for (const uint64_t position :
         {uint64_t{0}, uint64_t{3}, uint64_t{5}, uint64_t{40}, length - 17, length - 1}) {
        SCOPED_TRACE("byte " + std::to_string(position));
        fltest::LogCapture log;
        flstd::ByteArrayWrapper changed = encrypted->DeepCopy();
        changed.GetData()[position] ^= 0x01;
        std::optional<BCommand> result;
        EXPECT_NO_THROW(result = m_cryptor.DecryptCommand(Carrying(changed), kDataParam, m_random));
        EXPECT_FALSE(result.has_value());
        EXPECT_TRUE(log.Contains(LogLevelError, kDecryptFailed)) << log.Text();
    }

    // Cut short, and decrypted under another key.
    fltest::LogCapture log;
    EXPECT_FALSE(
        m_cryptor.DecryptBytes(flstd::ByteArrayWrapper(encrypted->GetData(), 3), m_random).has_value());
    const CommandSymCryptor otherKey(NewSessionKey(), m_factory);
    EXPECT_FALSE(otherKey.DecryptCommand(Carrying(*encrypted), kDataParam, m_random).has_value());
    EXPECT_EQ(log.Count(kDecryptFailed), 2u) << log.Text();
}

TEST_P(CommandSymCryptorTest, APlaintextThatIsNotExactlyOneCommandGivesNothing) {
    const flstd::ByteArrayWrapper wireForm = SampleCommand().Serialize();
    const flstd::ByteArrayWrapper plaintexts[] = {
        wireForm + Bytes("!"),                                                  // one trailing byte
        flstd::ByteArrayWrapper(wireForm.GetData(), wireForm.GetLength() - 1),  // cut short
        Bytes("not a command at all"),
        flstd::ByteArrayWrapper(),  // nothing
    };
    for (const flstd::ByteArrayWrapper& plaintext : plaintexts) {
        SCOPED_TRACE(plaintext.GetLength());
        fltest::LogCapture log;
        const std::optional<flstd::ByteArrayWrapper> encrypted = m_cryptor.EncryptBytes(plaintext, m_random);
        ASSERT_TRUE(encrypted.has_value());
        std::optional<BCommand> result;
        EXPECT_NO_THROW(result = m_cryptor.DecryptCommand(Carrying(*encrypted), kDataParam, m_random));
        EXPECT_FALSE(result.has_value());
        EXPECT_TRUE(log.Contains(LogLevelError, kNotACommand)) << log.Text();
        EXPECT_FALSE(log.Contains(kDecryptFailed));
    }
}

INSTANTIATE_TEST_SUITE_P(AuthenticatedModes, CommandSymCryptorTest,
                         ::testing::Values(Mode{"EAX", BlockCipherMode::EAX, 16},
                                           Mode{"CCM", BlockCipherMode::CCM, 13},
                                           Mode{"GCM", BlockCipherMode::GCM, 12}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return info.param.name; });

class CommandSymCryptorFailureTest : public fltest::CoreRuntime {
protected:
    flencrypt::RandomSource m_random;
};

TEST_F(CommandSymCryptorFailureTest, ANullKeyOrFactoryIsRefused) {
    const auto factory = std::make_shared<TestCipherFactory>(BlockCipherMode::GCM);
    const auto key = NewSessionKey();
    for (const auto& [nullKey, nullFactory] :
         {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        try {
            CommandSymCryptor cryptor(nullKey ? nullptr : key, nullFactory ? nullptr : factory);
            ADD_FAILURE() << "a null member was accepted";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "nn_checked nullable is null");
        }
    }

    const CommandSymCryptor cryptor(key, factory);
    EXPECT_EQ(cryptor.GetKey(), key);
    EXPECT_EQ(cryptor.GetCipherFactory(), factory);
}

// A factory that has no cipher for any key.
class NoCipherFactory : public TestCipherFactory {
public:
    NoCipherFactory() : TestCipherFactory(BlockCipherMode::GCM) {}
    std::shared_ptr<flencrypt::ICipher> CreateCipher(
        const std::shared_ptr<flencrypt::ICryptoKey>&) const override {
        return nullptr;
    }
};

TEST_F(CommandSymCryptorFailureTest, AKeyTheFactoryRefusesIsLoggedNotThrown) {
    // A MAC key has no AES cipher; the other factory makes no cipher at all.
    const CommandSymCryptor wrongKey(flencrypt::CryptoKeyMAC::FromKeyBytes(Bytes("mac key bytes")),
                                     std::make_shared<TestCipherFactory>(BlockCipherMode::GCM));
    const CommandSymCryptor noCipher(NewSessionKey(), std::make_shared<NoCipherFactory>());

    for (const CommandSymCryptor* cryptor : {&wrongKey, &noCipher}) {
        fltest::LogCapture log;
        EXPECT_NO_THROW({
            EXPECT_FALSE(cryptor->EncryptCommand(SampleCommand(), m_random).has_value());
            EXPECT_FALSE(cryptor->EncryptBytes(Bytes("data"), m_random).has_value());
            EXPECT_FALSE(cryptor->DecryptBytes(Bytes("data that is long enough"), m_random).has_value());
            EXPECT_FALSE(cryptor->DecryptCommand(Carrying(Bytes("data")), kDataParam, m_random).has_value());
        });
        EXPECT_EQ(log.Count(kEncryptFailed), 2u) << log.Text();
        EXPECT_EQ(log.Count(kDecryptFailed), 2u) << log.Text();
        EXPECT_TRUE(log.Contains(LogLevelError, std::wstring(kEncryptFailed) + L" exception: "));
    }
}

TEST_F(CommandSymCryptorFailureTest, ACommandWithoutWireFormIsNotEncrypted) {
    // 256 parameters: more than the wire form's count byte can express.
    BCommand command(1);
    for (int id = 0; id <= 255; ++id) command.AddParamUInt8(static_cast<uint8_t>(id), 1);
    ASSERT_EQ(command.GetParamCount(), 256u);

    fltest::LogCapture log;
    const CommandSymCryptor cryptor(NewSessionKey(),
                                    std::make_shared<TestCipherFactory>(BlockCipherMode::EAX));
    std::optional<flstd::ByteArrayWrapper> result;
    EXPECT_NO_THROW(result = cryptor.EncryptCommand(command, m_random));
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(log.Contains(LogLevelError, kEncryptFailed)) << log.Text();
}

}  // namespace
