#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::SettingsIPCContainer;
using flsettings::SettingValue;

flstd::ByteArrayTuple Bytes(std::vector<uint8_t> bytes) {
    auto buffer = std::make_shared<uint8_t[]>(bytes.size());
    if (!bytes.empty()) std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return {bytes.size(), buffer};
}

flstd::ByteArrayWrapper Wrap(std::vector<uint8_t> bytes) {
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

SettingsIPCContainer::Id SequenceId(uint8_t first) {
    SettingsIPCContainer::Id id{};
    for (size_t i = 0; i < id.size(); ++i) id[i] = static_cast<uint8_t>(first + i);
    return id;
}

BCommand Parse(const flstd::ByteArrayWrapper& bytes) {
    BCommand command;
    EXPECT_TRUE(command.TryDeserializeByteArray(bytes));
    return command;
}

std::vector<BCommand> EntryCommands(const BCommand& container) {
    std::vector<BCommand> entries;
    for (const flstd::ByteArrayWrapper& element : container.GetParamVectorOfByteArray(4).second) {
        entries.push_back(Parse(element));
    }
    return entries;
}

using Entries = std::vector<std::tuple<std::wstring, SettingValue, uint8_t>>;

Entries EntriesOf(const SettingsIPCContainer& container) {
    Entries entries;
    container.ForEach([&](const std::wstring& name, const SettingValue& value, uint8_t flagByte) {
        entries.emplace_back(name, value, flagByte);
    });
    return entries;
}

class SettingsIPCContainerTest : public fltest::CoreRuntime {};

TEST_F(SettingsIPCContainerTest, WireFormCarriesHeaderAndOneCommandPerEntryInNameOrder) {
    SettingsIPCContainer container(SequenceId(0xA0), -5, "AllRemoteableMachineSettings");
    container.Add(L"Zeta", SettingValue(int32_t{7}), 0x09);
    container.Add(L"Alpha", SettingValue(std::wstring(L"\u00e9\u20ac")), 0x01);
    container.Add(L"Mid", SettingValue(std::vector<std::wstring>{L"a", L"bc"}), 0xFF);

    const BCommand command = Parse(container.Serialize());
    EXPECT_EQ(command.GetCommandType(), 1);
    EXPECT_EQ(command.GetCommandClass(), 17);
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{1, 2, 3, 4, 254}));

    const auto id = SequenceId(0xA0);
    EXPECT_EQ(command.GetParam(1), flstd::ByteArrayWrapper(id.data(), id.size()));
    EXPECT_EQ(command.GetParam(2), Wrap({0xFB, 0xFF, 0xFF, 0xFF}));
    const std::string name = "AllRemoteableMachineSettings";
    EXPECT_EQ(command.GetParam(3),
              flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(name.data()), name.size()));

    const std::vector<BCommand> entries = EntryCommands(command);
    ASSERT_EQ(entries.size(), 3u);
    const std::vector<std::tuple<std::vector<uint8_t>, SettingValue, uint8_t>> expected = {
        {{'A', 0, 'l', 0, 'p', 0, 'h', 0, 'a', 0, 0, 0}, SettingValue(std::wstring(L"\u00e9\u20ac")), 0x01},
        {{'M', 0, 'i', 0, 'd', 0, 0, 0}, SettingValue(std::vector<std::wstring>{L"a", L"bc"}), 0xFF},
        {{'Z', 0, 'e', 0, 't', 0, 'a', 0, 0, 0}, SettingValue(int32_t{7}), 0x09},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const BCommand& entry = entries[i];
        const auto& [nameBytes, value, flagByte] = expected[i];
        EXPECT_EQ(entry.GetCommandType(), 1);
        EXPECT_EQ(entry.GetCommandClass(), 17);
        EXPECT_EQ(entry.GetParamIds(), (std::vector<uint8_t>{1, 2, 3, 4, 254}));
        EXPECT_EQ(entry.GetParam(1), Wrap(nameBytes));
        BCommand reference;
        flhelper::AddParamAny(reference, 2, value, 3);
        EXPECT_EQ(entry.GetParam(2), reference.GetParam(2));
        EXPECT_EQ(entry.GetParam(3), reference.GetParam(3));
        EXPECT_EQ(entry.GetParam(4), Wrap({flagByte}));
    }
}

TEST_F(SettingsIPCContainerTest, SecondIdIsWrittenOnlyOnceSet) {
    SettingsIPCContainer container(SequenceId(1), 3, "Settings");
    container.Add(L"Log_Level", SettingValue(int32_t{100}), 0);
    EXPECT_FALSE(Parse(container.Serialize()).HasParam(5));
    EXPECT_FALSE(container.GetSecondId().has_value());

    container.SetSecondId(SequenceId(0x40));
    const BCommand command = Parse(container.Serialize());
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 254}));
    const auto secondId = SequenceId(0x40);
    EXPECT_EQ(command.GetParam(5), flstd::ByteArrayWrapper(secondId.data(), secondId.size()));

    const auto back = SettingsIPCContainer::Deserialize(container.Serialize());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->GetSecondId(), secondId);
    EXPECT_EQ(*back, container);
}

TEST_F(SettingsIPCContainerTest, EmptyContainerWritesAnEmptyEntryParameter) {
    const SettingsIPCContainer container(SequenceId(9), 0, "");
    const BCommand command = Parse(container.Serialize());
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{1, 2, 3, 4, 254}));
    EXPECT_EQ(command.GetParamLength(3), 0u);
    EXPECT_EQ(command.GetParamLength(4), 0u);

    const auto back = SettingsIPCContainer::Deserialize(container.Serialize());
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->IsEmpty());
    EXPECT_EQ(*back, container);

    // A sender that leaves the entry parameter out means the same.
    BCommand withoutEntries(1, 17);
    withoutEntries.AddParam(1, SequenceId(9).data(), 16);
    withoutEntries.AddParamInt32(2, 0);
    const auto fromMissing = SettingsIPCContainer::Deserialize(withoutEntries.Serialize());
    ASSERT_TRUE(fromMissing.has_value());
    EXPECT_EQ(*fromMissing, container);
}

TEST_F(SettingsIPCContainerTest, AddReplacesValueAndFlagOfAnEntry) {
    SettingsIPCContainer container(SequenceId(0), 1, "Settings");
    container.Add(L"Proxy_Type", SettingValue(int32_t{1}), 0x08);
    container.Add(L"Proxy_Type", SettingValue(std::wstring(L"x")), 0x20);
    EXPECT_EQ(EntriesOf(container), (Entries{{L"Proxy_Type", SettingValue(std::wstring(L"x")), 0x20}}));
}

TEST_F(SettingsIPCContainerTest, EveryValueKindReadsBackUnchanged) {
    SettingsIPCContainer container(SequenceId(0x10), 0x7FFFFFFF, "AllRemoteableMachineSettings");
    const Entries entries = {
        {L"", SettingValue(true), 0},
        {L"Bool", SettingValue(false), 1},
        {L"Bytes", SettingValue(Bytes({0, 1, 0xFE})), 2},
        {L"BytesEmpty", SettingValue(Bytes({})), 3},
        {L"BytesList", SettingValue(std::vector<flstd::ByteArrayTuple>{Bytes({7}), Bytes({})}), 4},
        {L"Double", SettingValue(-2.5), 5},
        {L"Group\\Int", SettingValue(int32_t{-123456}), 6},
        {L"Int64", SettingValue(int64_t{-(int64_t{1} << 40)}), 7},
        {L"Int64List", SettingValue(std::vector<int64_t>{1, -1}), 8},
        {L"IntList", SettingValue(std::vector<int32_t>{3, 1, 2}), 9},
        {L"IntListEmpty", SettingValue(std::vector<int32_t>{}), 10},
        {L"BoolList", SettingValue(std::vector<bool>{true, false}), 11},
        {L"Text", SettingValue(std::wstring(L"\U0001F600 text")), 12},
        {L"TextEmpty", SettingValue(std::wstring()), 13},
        {L"TextList", SettingValue(std::vector<std::wstring>{L"", L"b"}), 14},
        {L"Undefined", SettingValue(), 15},
        {L"\u00fcml\u00e4ut", SettingValue(int32_t{0}), 0xFF},
    };
    for (const auto& [name, value, flagByte] : entries) container.Add(name, value, flagByte);

    const auto back = SettingsIPCContainer::Deserialize(container.Serialize());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->GetId(), SequenceId(0x10));
    EXPECT_EQ(back->GetNumber(), 0x7FFFFFFF);
    EXPECT_EQ(back->GetContainerName(), "AllRemoteableMachineSettings");
    // Equal values are of the same alternative.
    EXPECT_EQ(EntriesOf(*back), EntriesOf(container));
}

// A container command with the given entries (each already a command) and header parameters.
flstd::ByteArrayWrapper ContainerWith(const std::vector<BCommand>& entries,
                                      const std::function<void(BCommand&)>& adjust = {}) {
    BCommand command(1, 17);
    command.AddParam(1, SequenceId(0).data(), 16);
    command.AddParamInt32(2, 1);
    command.AddParamNarrowString(3, "Settings");
    std::vector<flstd::ByteArrayWrapper> elements;
    for (const BCommand& entry : entries) elements.push_back(entry.Serialize());
    if (!elements.empty()) command.AddParamVectorOfByteArray(4, elements);
    if (adjust) adjust(command);
    return command.Serialize();
}

// An entry as the container writes it, then changed by `adjust`.
BCommand EntryWith(const std::wstring& name, const SettingValue& value,
                   const std::function<void(BCommand&)>& adjust = {}) {
    BCommand entry(1, 17);
    entry.AddParamString(1, name);
    flhelper::AddParamAny(entry, 2, value, 3);
    entry.AddParamUInt8(4, 0);
    if (adjust) adjust(entry);
    return entry;
}

TEST_F(SettingsIPCContainerTest, MalformedInputIsRefused) {
    const uint64_t int32Tag = uint64_t{0x2} << 32;
    const uint64_t vectorTag = uint64_t{0x40} << 32;
    struct Case {
        const char* what;
        flstd::ByteArrayWrapper bytes;
    };
    const Case cases[] = {
        {"no bytes", flstd::ByteArrayWrapper()},
        {"not a command", Wrap({1, 5, 1})},
        {"another type", ContainerWith({}, [](BCommand& c) { c.SetCommandType(2); })},
        {"another class", ContainerWith({}, [](BCommand& c) { c.SetCommandClass(18); })},
        {"no id", ContainerWith({}, [](BCommand& c) { c.AddParamByteArray(1, flstd::ByteArrayWrapper()); })},
        {"short id", ContainerWith({}, [](BCommand& c) { c.AddParam(1, SequenceId(0).data(), 15); })},
        {"number of two bytes", ContainerWith({}, [](BCommand& c) { c.AddParamUInt16(2, 1); })},
        {"short second id", ContainerWith({}, [](BCommand& c) { c.AddParam(5, SequenceId(0).data(), 3); })},
        {"entry list cut short", ContainerWith({},
                                               [](BCommand& c) {
                                                   c.AddParamByteArray(4, Wrap({5, 0, 0, 0, 'A'}));
                                               })},
        {"entry that is no command", ContainerWith({},
                                                   [](BCommand& c) {
                                                       c.AddParamVectorOfByteArray(4, {Wrap({1, 9})});
                                                   })},
        {"entry of another class", ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}),
                                                            [](BCommand& e) { e.SetCommandClass(4); })})},
        {"entry without name",
         ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}),
                                  [](BCommand& e) { e.AddParamByteArray(1, flstd::ByteArrayWrapper()); })})},
        {"name without terminator", ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}),
                                                             [](BCommand& e) {
                                                                 e.AddParamByteArray(1, Wrap({'A', 0}));
                                                             })})},
        {"name with an odd byte",
         ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}),
                                  [](BCommand& e) {
                                      e.AddParamByteArray(1, Wrap({'A', 0, 'B', 0, 0}));
                                  })})},
        {"entry without flag byte", ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}),
                                                             [](BCommand& e) { e.AddParamUInt16(4, 0); })})},
        {"int of three bytes", ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}),
                                                        [](BCommand& e) {
                                                            e.AddParamByteArray(2, Wrap({1, 0, 0}));
                                                        })})},
        {"bool byte 2",
         ContainerWith({EntryWith(L"A", SettingValue(true), [](BCommand& e) { e.AddParamUInt8(2, 2); })})},
        {"tag of seven bytes",
         ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}),
                                  [](BCommand& e) {
                                      e.AddParamByteArray(3, Wrap({0, 0, 0, 0, 2, 0, 0}));
                                  })})},
        {"tag with two kinds",
         ContainerWith(
             {EntryWith(L"A", SettingValue(int32_t{1}),
                        [&](BCommand& e) { e.AddParamUInt64(3, int32Tag | (uint64_t{0x10} << 32)); })})},
        {"tag naming no kind", ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}),
                                                        [](BCommand& e) { e.AddParamUInt64(3, 0x1234); })})},
        {"list tag without element kind",
         ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}),
                                  [&](BCommand& e) { e.AddParamUInt64(3, vectorTag); })})},
        {"malformed int list",
         ContainerWith({EntryWith(L"A", SettingValue(std::vector<int32_t>{1}),
                                  [](BCommand& e) {
                                      e.AddParamByteArray(2, Wrap({3, 0, 0, 0, 1, 0, 0}));
                                  })})},
        {"value without tag",
         ContainerWith({EntryWith(L"A", SettingValue(), [](BCommand& e) { e.AddParamInt32(2, 1); })})},
        {"name given twice", ContainerWith({EntryWith(L"A", SettingValue(int32_t{1})),
                                            EntryWith(L"A", SettingValue(int32_t{2}))})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(SettingsIPCContainer::Deserialize(c.bytes).has_value());
    }
    // The well-formed base of these cases is read.
    EXPECT_TRUE(
        SettingsIPCContainer::Deserialize(ContainerWith({EntryWith(L"A", SettingValue(int32_t{1}))})));
}

TEST_F(SettingsIPCContainerTest, CutOrExtendedWireFormIsRefusedAndChangedBytesNeverCrash) {
    SettingsIPCContainer container(SequenceId(3), 11, "Settings");
    container.Add(L"Gatewayname", SettingValue(std::wstring(L"gw")), 9);
    container.Add(L"Log_Level", SettingValue(int32_t{300}), 9);
    container.Add(L"Names", SettingValue(std::vector<std::wstring>{L"x", L"yz"}), 9);
    container.SetSecondId(SequenceId(0x50));
    const flstd::ByteArrayWrapper whole = container.Serialize();
    const std::vector<uint8_t> bytes(whole.GetData(), whole.GetData() + whole.GetLength());

    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(SettingsIPCContainer::Deserialize(bytes.data(), length).has_value());
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(SettingsIPCContainer::Deserialize(longer.data(), longer.size()).has_value());

    // Any single changed byte gives either nothing or some container, never a crash or a read past the end
    // (the sanitisers watch).
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (const uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
            std::vector<uint8_t> changed = bytes;
            changed[i] ^= flip;
            const auto result = SettingsIPCContainer::Deserialize(changed.data(), changed.size());
            if (result) (void)result->Serialize();
        }
    }
    const auto back = SettingsIPCContainer::Deserialize(bytes.data(), bytes.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, container);
}

}  // namespace
