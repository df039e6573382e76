// Writes the starting inputs of every fuzz target into <folder>/<target>/seed-<what>: the byte forms that the
// unit tests use, made with the program's own writers (commands, frames, compressed streams, header blocks,
// packed keys, ciphertexts, records) and wrapped in the head bytes each target reads first. Run once to
// (re)create the seeds: fuzz_seed_corpus Fuzz/Corpus. Inputs that fuzzing finds are merged in beside them.

#include <boost/asio/streambuf.hpp>
#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/RoutingBlock.h"
#include "Core/Helper/CommandHeader/TrackingHeader.h"
#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Core/Helper/Frame/CCommand.h"
#include "Core/Helper/Meeting/CSparseArray.h"
#include "Core/Helper/Meeting/CountryPhoneData.h"
#include "Core/Helper/Participant/CParticipant.h"
#include "Core/Helper/Participant/ParticipantIdentifier.h"
#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/StreamData/IStreamData.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"
#include "Core/Helper/Uuid/TrackingInfo.h"
#include "Core/Settings/AccessControl/AccessControl.h"
#include "Core/Settings/AccessControl/RCAccessControl.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"
#include "Core/Settings/Passwords/PasswordData.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "CustomConfigurationSeeds.h"
#include "DeterministicRandom.h"
#include "FixedCiphers.h"
#include "ProtectedTextKeys.h"

namespace {

using Bytes = std::vector<uint8_t>;
using flhelper::BCommand;

std::filesystem::path g_root;

void Write(const std::string& target, const std::string& what, const Bytes& bytes) {
    const std::filesystem::path folder = g_root / target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / ("seed-" + what), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ToBytes(const flstd::ByteArrayWrapper& bytes) {
    return bytes.IsEmpty() ? Bytes() : Bytes(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

boost::uuids::uuid Uuid(uint8_t fill) {
    boost::uuids::uuid id{};
    for (size_t i = 0; i < id.size(); ++i) id.data[i] = static_cast<uint8_t>(fill + i);
    return id;
}

// A command with one parameter of every typed form, as the command tests build them.
BCommand TypedCommand() {
    BCommand command(20, 4);
    command.AddParamUInt8(1, 7);
    command.AddParamBool(2, true);
    command.AddParamUInt16(3, 0x1234);
    command.AddParamInt32(4, -5);
    command.AddParamUInt32(5, 0xDEADBEEF);
    command.AddParamInt64(6, -1234567890123LL);
    command.AddParamUInt64(7, 0x0102030405060708ULL);
    command.AddParamDouble(8, 3.5);
    command.AddParamUuid(9, Uuid(0x10));
    command.AddParamString(10, L"H\u00e4llo \U0001F600");
    command.AddParamNarrowString(11, "narrow");
    command.AddParamVectorOfString(12, {L"a", L"", L"xyz"});
    command.AddParamVectorOfInt(13, {1, -2, 3});
    command.AddParamVectorOfUInt(14, {4, 5});
    command.AddParamVectorOfInt64(15, {-1, 2});
    command.AddEmptyParam(16);
    command.AddParamStreamID(77);
    command.AddParamParticipantID(0x1122334455667788ULL);
    command.AddParamEncryptionMode(2);
    return command;
}

std::vector<BCommand> SampleCommands() {
    std::vector<BCommand> commands;
    commands.push_back(BCommand(5));
    commands.push_back(TypedCommand());
    BCommand participant = flhelper::CParticipant(flhelper::ParticipantIdentifier(12, 34), 1, L"Ann", 5u,
                                                  true, 1, {1, 2}, 6, "ann")
                               .GetCommand();
    commands.push_back(participant);
    return commands;
}

Bytes Compress(int kind, const Bytes& plain) {
    const auto compressor = flhelper::StreamDataFactory::CreateFactory()->Create(false, kind, false);
    compressor->Push(plain.data(), plain.size(), true);
    Bytes wire(compressor->GetSize());
    compressor->Pop(wire.data(), wire.size());
    return wire;
}

constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};

void CommandSeeds() {
    for (const BCommand& command : SampleCommands()) {
        const Bytes wire = ToBytes(command.Serialize());
        Write("bcommand_deserialize", "type" + std::to_string(command.GetCommandType()), wire);
        Write("participant_record", "type" + std::to_string(command.GetCommandType()), wire);
    }
    // Trailing zero bytes (tolerated) and a cut command (refused).
    const Bytes typed = ToBytes(TypedCommand().Serialize());
    Write("bcommand_deserialize", "trailing-zeros", Cat({typed, Bytes(4, 0)}));
    Write("bcommand_deserialize", "cut", Bytes(typed.begin(), typed.begin() + 20));
    Write("bcommand_deserialize", "duplicate-id", {1, 2, 5, 1, 0, 0, 0, 9, 5, 1, 0, 0, 0, 9});
}

void StreamSeeds() {
    Bytes plain;
    for (const BCommand& command : SampleCommands()) {
        const Bytes wire = ToBytes(command.Serialize());
        plain.insert(plain.end(), wire.begin(), wire.end());
    }
    BCommand side(1);
    side.AddParamUInt8(BCommand::ParamDoubleLayerKind, 2);
    side.AddParamNarrowString(1, "side");
    const Bytes sideWire = ToBytes(side.Serialize());
    for (size_t k = 0; k < sizeof(kKinds) / sizeof(kKinds[0]); ++k) {
        const int kind = kKinds[k];
        const std::string name = "kind" + std::to_string(kind);
        const Bytes wire = Compress(kind, plain);
        const uint8_t kindBits = static_cast<uint8_t>(k << 4);
        // command_stream_parser: mode, flags, slice-length count and lengths, [side length, side], main.
        Write("command_stream_parser", name, Cat({{kindBits, 0, 0}, wire}));
        Write("command_stream_parser", name + "-sliced", Cat({{kindBits, 0, 3, 6, 0, 40}, wire}));
        Write("command_stream_parser", name + "-compressed-here",
              Cat({{static_cast<uint8_t>(kindBits | 2), 0, 0}, plain}));
        Write("command_stream_parser", name + "-double",
              Cat({{static_cast<uint8_t>(kindBits | 1 | 0x08), 0x80, 0, static_cast<uint8_t>(sideWire.size()),
                    0},
                   sideWire,
                   wire}));
        // stream_decompress: mode, slice-length count and lengths, take count and takes, stream.
        Write("stream_decompress", name, Cat({{static_cast<uint8_t>(k), 0, 0}, wire}));
        Write("stream_decompress", name + "-sliced-takes",
              Cat({{static_cast<uint8_t>(k), 2, 10, 200, 2, 0x05, 0x48}, wire}));
        Write("stream_decompress", name + "-roundtrip",
              Cat({{static_cast<uint8_t>(k | 0x80), 1, 30}, plain}));
    }
    // An over-long parameter length announced to a parser with the 64-byte limit.
    Write("command_stream_parser", "length-above-limit", {0x04, 0, 0, 9, 1, 1, 0xFF, 0xFF, 0, 0});
}

void FrameSeeds() {
    boost::asio::streambuf wire;
    const Bytes payload = ToBytes(TypedCommand().Serialize());
    flhelper::CCommand scrambled(10, payload.data(), payload.size());
    scrambled.PushInStreambufV1(wire);
    flhelper::CCommand plainType(46, payload.data(), 16);
    plainType.PushInStreambufV1(wire);
    flhelper::CCommand::PushHeaderInStreambufV2(wire, 10, static_cast<uint32_t>(payload.size()), 5, 4, 24);
    scrambled.PushPayloadInStreambuf(wire);
    const auto* begin = static_cast<const uint8_t*>(wire.data().data());
    const Bytes frames(begin, begin + wire.size());
    Write("frame_stream_parser", "v1-v2-frames", Cat({{0, 0}, frames}));
    Write("frame_stream_parser", "v1-v2-frames-sliced", Cat({{0, 3, 0, 4, 30}, frames}));
    // A V2 header with a 4-byte extension, then an empty V1 frame.
    Bytes v2ext = {0x11, 0x30, 46, 0, 3, 0, 0, 0, 1, 0, 0,   0,   2,   0,    0,    0, 8, 0,
                   0,    0,    28, 0, 0, 0, 9, 9, 9, 9, 'a', 'b', 'c', 0x17, 0x24, 5, 0, 0};
    Write("frame_stream_parser", "v2-extension", Cat({{0, 0}, v2ext}));
    Write("frame_stream_parser", "bad-magic", {0, 0, 0x12, 0x34, 0x17, 0x24, 5, 1, 0x80});
    // The writer mode: per frame kind (bit 0: V2), type, payload length, payload, [command and ack numbers].
    Write("frame_stream_parser", "writer-mode",
          {0x80, 1, 2, 0, 10, 3, 'a', 'b', 'c', 1, 46, 2, 'x', 'y', 1, 0, 0, 0, 2, 0, 0, 0});
}

void HeaderSeeds() {
    BCommand routed(7);
    routed.SetTarget(0x0102030405060708ULL);
    routed.SetStreamSelector(1);
    routed.SetRoutingWord(3);
    routed.SetRoutingValue(4);
    routed.SetOptionalRoutingValue(5);
    routed.SetEmbeddedCommand(TypedCommand());
    flhelper::PackRoutingInfo(routed);
    Write("command_header", "routing-block",
          Cat({{0}, ToBytes(routed.GetParam(BCommand::ParamRoutingBlock))}));
    Write("command_header", "routing-block-unknown-tag", {0, 9, 1, 2, 0, 0, 2, 7, 0});

    flhelper::TrackingInfo tracking;
    tracking.ownId = Uuid(1);
    tracking.parentId = Uuid(2);
    tracking.rootId = Uuid(3);
    Write("command_header", "tracking-header", Cat({{1}, ToBytes(flhelper::CreateTrackingHeader(tracking))}));

    const std::vector<std::pair<std::string, flsettings::SettingValue>> values = {
        {"int32", flsettings::SettingValue(int32_t{-7})},
        {"string", flsettings::SettingValue(std::wstring(L"text"))},
        {"bool", flsettings::SettingValue(true)},
        {"int64", flsettings::SettingValue(int64_t{1} << 40)},
        {"double", flsettings::SettingValue(2.25)},
        {"int32-vector", flsettings::SettingValue(std::vector<int32_t>{1, 2})},
        {"string-vector", flsettings::SettingValue(std::vector<std::wstring>{L"a", L"bc"})},
        {"bool-vector", flsettings::SettingValue(std::vector<bool>{true, false})},
        {"int64-vector", flsettings::SettingValue(std::vector<int64_t>{3, 4})},
    };
    for (const auto& [name, value] : values) {
        BCommand command(7);
        flhelper::AddParamAny(command, 10, value, 11);
        // Head: kind byte 2, then "tag of 8 bytes" (odd byte), the tag, then the value.
        Write("command_header", "variant-" + name,
              Cat({{2, 1}, ToBytes(command.GetParam(11)), ToBytes(command.GetParam(10))}));
    }
    // A button element: ids, action 4, text "Ok", parameter "u", time-out 30.
    Write("command_header", "button",
          {3, 1, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 2, 0, 'O', 0, 'k', 0, 1, 0, 'u', 0, 30, 0, 0, 0});
    Write("command_header", "reader", Cat({{4}, ToBytes(TypedCommand().Serialize())}));
}

Bytes PackedHeader(uint16_t dataLength, uint16_t flags, uint16_t type) {
    return {8,
            0,
            static_cast<uint8_t>(dataLength),
            static_cast<uint8_t>(dataLength >> 8),
            static_cast<uint8_t>(flags),
            0,
            static_cast<uint8_t>(type),
            0};
}

void KeySeeds() {
    Bytes key32(32);
    for (size_t i = 0; i < key32.size(); ++i) key32[i] = static_cast<uint8_t>(i);
    Write("crypto_key_import", "aes", Cat({PackedHeader(32, 0, 2), key32}));
    for (const uint8_t mode : {1, 2, 4, 8}) {
        Write("crypto_key_import", "aes-cipher-mode-" + std::to_string(mode),
              Cat({PackedHeader(36, 0, 8), {4, 0, mode, 0}, key32}));
    }
    Write("crypto_key_import", "chacha20poly1305", Cat({PackedHeader(32, 0, 9), key32}));
    Write("crypto_key_import", "mac",
          ToBytes(flencrypt::CryptoKeyMAC(key32.data(), key32.size()).ExportKey()));
    const flencrypt::CryptoKeyRSA rsa(false, flfuzz::DeterministicRandom(11), 512);
    Write("crypto_key_import", "rsa-private", ToBytes(rsa.ExportKey()));
    Write("crypto_key_import", "rsa-public", ToBytes(rsa.ExportPublicKey()));
    Write("crypto_key_import", "short", {8, 0, 0});
}

void CipherSeeds() {
    const auto& ciphers = flfuzz::GetFixedCiphers();
    const char* names[] = {"cbc", "ccm", "eax", "gcm", "password", "rsa"};
    const Bytes plain = Text("The quick brown fox jumps over the lazy dog");
    for (int i = 0; i < flfuzz::kCipherCount; ++i) {
        const flstd::ByteArrayWrapper ciphertext = ciphers.ciphers[i]->Encrypt(
            flstd::ByteArrayWrapper(plain.data(), plain.size()), flfuzz::DeterministicRandom(5));
        Write("cipher_decrypt", std::string(names[i]), Cat({{static_cast<uint8_t>(i)}, ToBytes(ciphertext)}));
        Write("cipher_decrypt", std::string(names[i]) + "-roundtrip",
              Cat({{static_cast<uint8_t>(i | 0x80), 0x21, 0x40}, plain}));
    }
}

void RecordSeeds() {
    flhelper::PermissionArray permissions;
    permissions.Set(static_cast<flhelper::ParticipantPermission>(0),
                    static_cast<flhelper::PermissionAlterationValue>(1));
    permissions.Set(static_cast<flhelper::ParticipantPermission>(5),
                    static_cast<flhelper::PermissionAlterationValue>(2));
    permissions.Set(static_cast<flhelper::ParticipantPermission>(10),
                    static_cast<flhelper::PermissionAlterationValue>(3));
    const Bytes packed = ToBytes(permissions.Pack());
    Write("permission_array", "three-permissions",
          Cat({{static_cast<uint8_t>(packed.size())}, packed, packed}));

    flhelper::PhoneWidgetType::CountryPhoneData row;
    row.number = 42;
    row.countryName = L"Germany";
    row.callingCode = L"49";
    row.thirdText = L"third";
    row.rate = L"Domestic rate";
    row.flags = 8;
    row.extraLabel = L"toll free";
    const Bytes full = ToBytes(row.Serialize());
    Write("country_phone_data", "full-row", full);
    Write("country_phone_data", "without-label", Bytes(full.begin(), full.end() - 20));
}

void TextSeeds() {
    Write("json_read", "object",
          Cat({{0}, Text("{\"a\":[1,2.5,-3e2,true,null],\"b\":{\"c\":\"\\u00e4\\n\"}}")}));
    Write("json_read", "trailing", Cat({{1}, Text("[1] tail")}));
    Write("time_text", "extended", Cat({{'T'}, Text("2024-02-29T12:34:56.123456")}));
    Write("time_text", "basic", Cat({{' '}, Text("20240229 123456")}));
    Write("time_text", "special", Cat({{'T'}, Text("not-a-date-time")}));
    Write("meeting_id", "typed", Cat({{0}, Text(" M123-456-789 ")}));
    Write("meeting_id", "new-meeting", Cat({{0}, Text("SPECIAL_ID_NEW_MEETING")}));
    Write("master_response", "fields", Cat({{0}, Text("OK_12_a@-@b__last")}));
    Write("base64_decode", "padded", Text("SGVsbG8gV29ybGQ="));
    Write("base64_decode", "spaces", Text("SGVs bG8\nV29y bGQ"));
    Write("network_address", "host-port", Cat({{0}, Text("relay.example:5938")}));
    Write("network_address", "ipv6-port", Cat({{0}, Text("[fe80::1]:443")}));
    Write("network_address", "ipv4", Cat({{0}, Text("192.168.1.20")}));
    Write("network_address", "negative-port", Cat({{0}, Text("host:-1")}));
    Write("mac_address", "colons", Cat({{0}, Text("00:1A:2B:3C:4D:5E")}));
    Write("mac_address", "plain", Cat({{0}, Text("001a2b3c4d5e")}));
}

}  // namespace

// Settings containers as one process sends them to another.
void SettingsContainerSeeds() {
    using flhelper::SettingsIPCContainer;
    using flsettings::SettingValue;
    SettingsIPCContainer::Id id{};
    for (size_t i = 0; i < id.size(); ++i) id[i] = static_cast<uint8_t>(i + 1);
    Write("settings_ipc_container", "empty",
          ToBytes(SettingsIPCContainer(id, 7, "AllUserSettings").Serialize()));

    SettingsIPCContainer all(id, 3, SettingsIPCContainer::AllRemoteableMachineSettings);
    all.Add(L"Log_Level", SettingValue(int32_t{300}), 0);
    all.Add(L"Gatewayname", SettingValue(std::wstring(L"gateway.example.test")), 1);
    all.Add(L"Logging", SettingValue(true), 0);
    all.Add(L"Numbers", SettingValue(std::vector<int32_t>{1, 2, 3}), 0);
    all.Add(L"Names", SettingValue(std::vector<std::wstring>{L"a", L"b"}), 0);
    all.Add(L"Big", SettingValue(int64_t{1} << 40), 0);
    all.Add(L"Ratio", SettingValue(0.5), 0);
    Write("settings_ipc_container", "kinds", ToBytes(all.Serialize()));

    SettingsIPCContainer second(id, -1, "AllMachineSettings");
    second.Add(L"Group\\Key", SettingValue(std::wstring(L"value")), 2);
    second.SetSecondId(id);
    Write("settings_ipc_container", "second-id", ToBytes(second.Serialize()));
}

namespace {

// Stored password hashes: a cheap record (verified by the target), the default one, and records at and
// beyond the iteration cap.
void PasswordHashSeeds() {
    using flencrypt::PasswordHashPBKDF2;
    const flstd::ByteArrayWrapper salt(reinterpret_cast<const uint8_t*>("saltsalt"), 8);
    Write("password_hash", "cheap", ToBytes(PasswordHashPBKDF2::HashPassword("fuzz", salt, 3, 32).ToBytes()));
    Write("password_hash", "default",
          ToBytes(PasswordHashPBKDF2::HashPassword("pw", salt, PasswordHashPBKDF2::DefaultIterations, 64)
                      .ToBytes()));
    const flstd::ByteArrayWrapper hash = PasswordHashPBKDF2::HashPassword("pw", salt, 1, 64).GetHash();
    Write("password_hash", "at-cap",
          ToBytes(PasswordHashPBKDF2(hash, salt, PasswordHashPBKDF2::MaxIterations).ToBytes()));
    Write("password_hash", "above-cap",
          ToBytes(PasswordHashPBKDF2(hash, salt, PasswordHashPBKDF2::MaxIterations + 1).ToBytes()));
    Write("password_hash", "no-salt", ToBytes(PasswordHashPBKDF2(hash, {}, 2).ToBytes()));
}

// Password records: verifier and salt, cut short, and with a byte too many.
void PasswordDataSeeds() {
    Bytes verifier(256);
    for (size_t i = 0; i < verifier.size(); ++i) verifier[i] = static_cast<uint8_t>(i * 7 + 1);
    const Bytes salt(32, 0x5A);
    const Bytes record =
        ToBytes(flclientbase::PasswordData(flstd::ByteArrayWrapper(verifier.data(), verifier.size()),
                                           flstd::ByteArrayWrapper(salt.data(), salt.size()))
                    .Serialize());
    Write("password_data", "record", record);
    Write("password_data", "cut", Bytes(record.begin(), record.end() - 1));
    Write("password_data", "trailing", Cat({record, {0}}));
    Write("password_data", "empty-part", {0, 0, 0, 0, 1, 0, 0, 0, 9});
}

// Remote-control rights of a custom and a preset type (head: start type, meeting parameter), and meeting
// rights under parameter 5.
void AccessControlSeeds() {
    using flclientbase::RCAccessControl;
    RCAccessControl custom(RCAccessControl::TypeCustom);
    custom.SetRemoteControl(RCAccessControl::AccessAfterConfirmation);
    custom.SetFileTransfer(RCAccessControl::AccessAllowed);
    custom.SetExecuteScripts(std::nullopt);
    custom.SetSessionRecording(1);
    BCommand customCommand(30);
    RCAccessControl::WriteToBCommand(custom, customCommand);
    Write("access_control", "rc-custom", Cat({{0, 5}, ToBytes(customCommand.Serialize())}));
    BCommand presetCommand(30);
    RCAccessControl::WriteToBCommand(RCAccessControl(1), presetCommand);
    Write("access_control", "rc-preset", Cat({{3, 5}, ToBytes(presetCommand.Serialize())}));
    BCommand typeOnly(30);
    typeOnly.AddParamUInt32(0, RCAccessControl::TypeCustom);
    Write("access_control", "rc-type-only", Cat({{0, 5}, ToBytes(typeOnly.Serialize())}));

    auto meeting = flcommanddefs::meeting::AccessControl::CreateWithType(2);
    meeting.SetRight(1, 1);
    BCommand meetingCommand(30);
    flcommanddefs::meeting::AccessControl::WriteToBCommand(meeting, 5, meetingCommand);
    Write("access_control", "meeting", Cat({{0, 5}, ToBytes(meetingCommand.Serialize())}));
}

// Configuration commands for the handler's end (head byte 0) and a process's end (head byte 1).
void ConfigurationCommandSeeds() {
    using flconfiguration::ConfigurationCommand;
    using flconfiguration::DecisionDataValue;
    const auto handler = [](const std::string& what, const BCommand& command) {
        Write("configuration_command", what, Cat({{0}, ToBytes(command.Serialize())}));
    };
    handler("set-decision-data",
            ConfigurationCommand::MakeSetDecisionData({{1, DecisionDataValue::FromInt(-5)},
                                                       {2, DecisionDataValue::FromString("de-DE")},
                                                       {3, DecisionDataValue::Clear()}}));
    handler("clear-decision-data", ConfigurationCommand::MakeClearDecisionData({1, 2, 237}));
    handler("clear-nothing", ConfigurationCommand::MakeClearDecisionData({}));
    handler("register", ConfigurationCommand::MakeRegisterFeature(7));
    handler("remove-registration", ConfigurationCommand::MakeRemoveRegistration(7));
    BCommand login = ConfigurationCommand::MakeEvent(ConfigurationCommand::EventLoginStateChanged);
    login.AddParamBool(ConfigurationCommand::ParamPayload, true);
    handler("login", login);
    BCommand sessionEnded = ConfigurationCommand::MakeEvent(ConfigurationCommand::EventOSSessionEnded);
    sessionEnded.AddParamUInt32(ConfigurationCommand::ParamPayload, 4);
    handler("session-ended", sessionEnded);

    const auto process = [](const std::string& what, const BCommand& command) {
        Write("configuration_command", what, Cat({{1}, ToBytes(command.Serialize())}));
    };
    const auto bytes = [](const Bytes& value) { return flstd::ByteArrayWrapper(value.data(), value.size()); };
    process("deliver-byte-array", ConfigurationCommand::MakeFeatureConfiguration(
                                      ConfigurationCommand::MakeDelivery(7, 1, bytes({1, 2, 3}), 1)));
    process("deliver-bool", ConfigurationCommand::MakeFeatureConfiguration(
                                ConfigurationCommand::MakeDelivery(7, 2, bytes({1}), 2)));
    process("deliver-uint32",
            ConfigurationCommand::MakeFeatureConfiguration(
                ConfigurationCommand::MakeDelivery(7, 3, bytes({1, 0, 0, 0}), std::nullopt)));
    process("deliver-string",
            ConfigurationCommand::MakeFeatureConfiguration(
                ConfigurationCommand::MakeDelivery(7, 4, bytes(Text("gr\xc3\xbc\xc3\x9f")), 4)));
    process("deliver-wrong-kind", ConfigurationCommand::MakeFeatureConfiguration(
                                      ConfigurationCommand::MakeDelivery(7, 2, bytes({1}), 3)));
    process("bare-delivery", ConfigurationCommand::MakeDelivery(7, 3, bytes({9, 9, 9, 9}), 3));
}

// Response header blocks as libcurl hands them over: a redirect and its answer, repeated names, empty
// values, and the lines the callback refuses (folding, no colon).
void HttpHeaderSeeds() {
    Write("http_header", "redirect-then-answer",
          Text("HTTP/1.1 302 Found\r\nLocation: /next\r\nContent-Length: 0\r\n\r\n"
               "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nSet-Cookie: a=1\r\nset-cookie: b=2\r\n"
               "X-Empty:\r\nX-Spaces:   padded value \t\r\n\r\n"));
    Write("http_header", "folded", Text("HTTP/1.1 200 OK\r\nX-Long: first\r\n second\r\n"));
    Write("http_header", "no-colon", Text("HTTP/1.1 200 OK\r\nNoColonHere\r\nX-After: 1\r\n"));
    Write("http_header", "colon-first", Text(": nameless\r\nX\t: tab before colon\r\n"));
}

// Protected texts: a valid value, one that is not strict base64 (head byte 0), and a plaintext the target
// encrypts itself (head byte 1).
void ProtectedTextSeeds() {
    flfuzz::InstallProtectedTextKeyMaterial();
    Bytes utf16;
    for (const char16_t unit : std::u16string(u"Hello \u00e4 \u20ac \U0001F600")) {
        utf16.push_back(static_cast<uint8_t>(unit));
        utf16.push_back(static_cast<uint8_t>(unit >> 8));
    }
    const flstd::ByteArrayWrapper cipher =
        flhelper::EncryptByteArrayWithoutPadding(utf16.data(), static_cast<uint32_t>(utf16.size()), 0);
    const std::wstring value = flstd::Base64Encode(cipher);
    Write("protected_text", "value", Cat({{0}, Text(std::string(value.begin(), value.end()))}));
    Write("protected_text", "value-with-spaces",
          Cat({{0},
               Text(std::string(value.begin(), value.begin() + 8) + " \n" +
                    std::string(value.begin() + 8, value.end()))}));
    Write("protected_text", "not-strict", Cat({{0}, Text("QUJD$REVG")}));
    Write("protected_text", "plaintext", Cat({{1}, utf16}));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    CommandSeeds();
    StreamSeeds();
    FrameSeeds();
    HeaderSeeds();
    KeySeeds();
    CipherSeeds();
    RecordSeeds();
    TextSeeds();
    SettingsContainerSeeds();
    flfuzz::WriteCustomConfigurationSeeds(g_root);
    PasswordHashSeeds();
    PasswordDataSeeds();
    AccessControlSeeds();
    ConfigurationCommandSeeds();
    HttpHeaderSeeds();
    ProtectedTextSeeds();
    return 0;
}
