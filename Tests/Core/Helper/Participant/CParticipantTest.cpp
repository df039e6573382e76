#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Participant/CParticipant.h"
#include "Core/Helper/Participant/ParticipantIdentifier.h"
#include "Core/Session/Participants/ParticipantData.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::CParticipant;
using flhelper::InvalidParticipantIdentifier;
using flhelper::ParticipantData;
using flhelper::ParticipantIdentifier;

using Bytes = std::vector<uint8_t>;

class CParticipantTest : public fltest::CoreRuntime {
protected:
    static CParticipant MakeFull(std::optional<uint32_t> param107 = 77) {
        return CParticipant(ParticipantIdentifier(1, 2), 5, L"Alice", param107, true, 1, {10, 11, 12}, 0x10,
                            "https://pictures.example/alice");
    }
};

TEST_F(CParticipantTest, FullConstructorWritesEveryAttribute) {
    const CParticipant participant = MakeFull();
    EXPECT_EQ(ParticipantIdentifier(1, 2), participant.GetAttribute());
    EXPECT_TRUE(participant.HasParticipantIdentifier());
    EXPECT_EQ(5u, participant.GetRoleFlags());
    EXPECT_TRUE(participant.HasRole1());
    EXPECT_TRUE(participant.HasRole4());
    EXPECT_EQ(L"Alice", participant.GetName());
    EXPECT_EQ(77u, participant.GetOptionalParam107());
    EXPECT_TRUE(participant.GetParam102());
    EXPECT_EQ(1u, participant.GetType());
    EXPECT_EQ(11u, participant.GetListEntry(1));
    EXPECT_EQ("https://pictures.example/alice", participant.GetNameText());
    EXPECT_TRUE(participant.CheckAccessFlags(0x10));
    EXPECT_FALSE(participant.CheckAccessFlags(0x20));

    const BCommand command = participant.GetCommand();
    EXPECT_EQ(4, command.GetCommandType());
    EXPECT_EQ((std::vector<uint8_t>{1, 100, 101, 102, 104, 105, 106, 107, 108, 121}), command.GetParamIds());
    // The supported-compression mask of the stream compressors, as 8 bytes.
    EXPECT_EQ((Bytes{0xFE, 0x1D, 0, 0, 0, 0, 0, 0}), command.GetParamAsBuffer(121));
}

TEST_F(CParticipantTest, Parameter107OnlyWhenGiven) {
    const CParticipant participant = MakeFull(std::nullopt);
    EXPECT_FALSE(participant.GetOptionalParam107().has_value());
    EXPECT_FALSE(participant.GetCommand().HasParam(107));
}

TEST_F(CParticipantTest, IdentifierConstructor) {
    const CParticipant participant(ParticipantIdentifier(3, 4));
    const BCommand command = participant.GetCommand();
    EXPECT_EQ(4, command.GetCommandType());
    EXPECT_EQ((std::vector<uint8_t>{1, 100, 106}), command.GetParamIds());
    EXPECT_EQ(ParticipantIdentifier(3, 4), participant.GetAttribute());
    EXPECT_EQ(0u, participant.GetRoleFlags());
    EXPECT_FALSE(participant.HasRole(0xFFFFFFFF));
}

TEST_F(CParticipantTest, CommandOfAnotherTypeGivesASpectatorWithoutIdentifier) {
    BCommand command(5);
    ParticipantIdentifier(1, 2).AddToCommand(command, 1);
    command.AddParamUInt32(100, 4);
    const CParticipant participant(command);
    EXPECT_EQ(2u, participant.GetRoleFlags());
    EXPECT_FALSE(participant.HasParticipantIdentifier());
    EXPECT_EQ(InvalidParticipantIdentifier, participant.GetAttribute());
    EXPECT_EQ((std::vector<uint8_t>{100}), participant.GetCommand().GetParamIds());
}

TEST_F(CParticipantTest, TypeFourCommandGivesEveryParameter) {
    BCommand command(4);
    ParticipantIdentifier(7, 8).AddToCommand(command, 1);
    command.AddParamUInt32(100, 1);
    command.AddParamString(101, L"Bob");
    command.AddParamUInt32(130, 99);  // unknown to the record, kept all the same
    const CParticipant participant(command);
    EXPECT_EQ(ParticipantIdentifier(7, 8), participant.GetAttribute());
    EXPECT_EQ(1u, participant.GetRoleFlags());
    EXPECT_EQ(L"Bob", participant.GetName());
    EXPECT_EQ(command, participant.GetCommand());

    // Without a parameter 100 the roles come from the command too: none.
    BCommand noRoles(4);
    noRoles.AddParamString(101, L"Carol");
    EXPECT_EQ(0u, CParticipant(noRoles).GetRoleFlags());
}

TEST_F(CParticipantTest, FourByteIdentifierReadsAsInvalid) {
    BCommand command(4);
    command.AddParamUInt32(1, 12345);
    const CParticipant participant(command);
    EXPECT_EQ(InvalidParticipantIdentifier, participant.GetAttribute());
    EXPECT_FALSE(participant.HasParticipantIdentifier());
}

TEST_F(CParticipantTest, ValidityIsNotPresence) {
    // An identifier with one zero half is not valid, but the participant has one.
    const CParticipant participant(ParticipantIdentifier(0, 5));
    EXPECT_TRUE(participant.HasParticipantIdentifier());
    EXPECT_FALSE(participant.GetAttribute().IsValid());
}

TEST_F(CParticipantTest, TypeReadsAsAtMostTwo) {
    CParticipant participant(ParticipantIdentifier(1, 1));
    participant.SetAttribute4(7);
    EXPECT_EQ(2u, participant.GetType());
    participant.SetAttribute4(1);
    EXPECT_EQ(1u, participant.GetType());
}

TEST_F(CParticipantTest, ListEntries) {
    const CParticipant participant = MakeFull();  // list {10, 11, 12}
    EXPECT_EQ(0u, participant.GetListEntry(0));   // entry 0 is never handed out
    EXPECT_EQ(11u, participant.GetListEntry(1));
    EXPECT_EQ(12u, participant.GetListEntry(2));
    EXPECT_EQ(0u, participant.GetListEntry(3));  // the list's length
    EXPECT_EQ(0u, participant.GetListEntry(0xFFFFFFFF));

    EXPECT_TRUE(participant.HasListBits(1, 0b1011));  // 11 = 0b1011
    EXPECT_TRUE(participant.HasListBits(1, 0b0010));
    EXPECT_FALSE(participant.HasListBits(1, 0b0100));
    EXPECT_TRUE(participant.HasListBits(5, 0));
    EXPECT_FALSE(participant.HasListBits(5, 1));

    // A list parameter that is no multiple of 8 bytes reads as an empty list.
    BCommand command(4);
    const uint8_t nine[9] = {1, 0, 0, 0, 0, 0, 0, 0, 2};
    command.AddParam(105, nine, sizeof(nine));
    EXPECT_EQ(0u, CParticipant(command).GetListEntry(1));
}

TEST_F(CParticipantTest, SettersReplaceTheirParameter) {
    CParticipant participant(ParticipantIdentifier(1, 1));
    participant.SetRoles(8);
    participant.SetName(L"Dora");
    participant.SetAttribute3(true);
    participant.SetAttribute2(5);
    participant.SetNarrowAttribute("x");
    EXPECT_EQ(8u, participant.GetRoleFlags());
    EXPECT_TRUE(participant.HasRole(8 | 1));
    EXPECT_FALSE(participant.HasRole(1));
    EXPECT_EQ(L"Dora", participant.GetName());
    EXPECT_TRUE(participant.GetParam102());
    EXPECT_EQ(5u, participant.GetOptionalParam107());
    EXPECT_EQ("x", participant.GetNameText());

    participant.SetName(L"Eve");
    participant.SetAttribute3(false);
    participant.SetRoles(4);
    EXPECT_EQ(L"Eve", participant.GetName());
    EXPECT_FALSE(participant.GetParam102());
    EXPECT_TRUE(participant.HasRole4());
    EXPECT_FALSE(participant.HasRole1());
}

TEST_F(CParticipantTest, UpdateFromTakesTheNameAndKeepsTheRoles) {
    CParticipant participant = MakeFull();
    ParticipantData other;
    other.SetRoleFlags(1);
    other.SetName(L"Alice Smith");
    participant.UpdateFrom(other);
    EXPECT_EQ(L"Alice Smith", participant.GetName());
    EXPECT_EQ(5u, participant.GetRoleFlags());
}

TEST_F(CParticipantTest, UpdateFromTakesOnlyTheDescriptiveParameters) {
    CParticipant participant = MakeFull();
    const BCommand before = participant.GetCommand();

    BCommand update(4);
    ParticipantIdentifier(9, 9).AddToCommand(update, 1);
    update.AddParamUInt32(100, 32);
    update.AddParamBool(102, false);
    update.AddParamUInt32(104, 2);
    update.AddParamUInt64(105, 0xFF);
    update.AddParamUInt32(106, 0x40);
    update.AddParamUInt64(121, 1);
    update.AddParamUInt32(107, 88);
    update.AddEmptyParam(108);
    update.AddParamUInt32(113, 13);
    update.AddParamUInt32(119, 19);
    update.AddParamUInt32(120, 20);
    update.AddParamUInt32(103, 3);
    participant.UpdateFrom(ParticipantData(update));

    const BCommand after = participant.GetCommand();
    for (uint8_t id : {1, 100, 102, 104, 105, 106, 121}) {
        EXPECT_EQ(before.GetParamAsBuffer(id), after.GetParamAsBuffer(id)) << int(id);
    }
    EXPECT_FALSE(after.HasParam(103));
    EXPECT_FALSE(after.HasParam(120));
    EXPECT_EQ(88u, participant.GetOptionalParam107());
    EXPECT_TRUE(after.HasParam(108));
    EXPECT_EQ(0u, after.GetParamLength(108));  // copied as empty
    EXPECT_EQ("", participant.GetNameText());
    EXPECT_EQ(13u, after.GetParamUInt32(113).second);
    EXPECT_EQ(19u, after.GetParamUInt32(119).second);
    // The name was not in the update: the own one stays.
    EXPECT_EQ(L"Alice", participant.GetName());
}

TEST_F(CParticipantTest, CopyTakesTheRecord) {
    CParticipant original = MakeFull();
    const CParticipant copy(original);
    original.SetName(L"Changed");
    EXPECT_EQ(L"Alice", copy.GetName());
    EXPECT_EQ(MakeFull().GetCommand(), copy.GetCommand());
}

TEST_F(CParticipantTest, ReadersAndWritersOnManyThreads) {
    CParticipant participant = MakeFull();
    std::atomic<bool> torn{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&participant, t] {
            for (int i = 0; i < 500; ++i) {
                participant.SetName(t == 0 ? L"First name" : L"Second name");
                ParticipantData update;
                update.SetName(t == 0 ? L"First name" : L"Second name");
                participant.UpdateFrom(update);
            }
        });
    }
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&participant, &torn] {
            for (int i = 0; i < 500; ++i) {
                const std::wstring name = participant.GetName();
                if (name != L"Alice" && name != L"First name" && name != L"Second name") torn = true;
                const CParticipant copy(participant);
                if (copy.GetRoleFlags() != 5) torn = true;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_FALSE(torn);
}

}  // namespace
