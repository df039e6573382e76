#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Participant/RoleFlags.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::ParticipantType;
namespace RoleFlags = flhelper::RoleFlags;

class RoleFlagsTest : public fltest::CoreRuntime {};

TEST_F(RoleFlagsTest, PrimaryRoleIsTheLowestSetFlag) {
    const std::vector<std::pair<uint32_t, uint32_t>> cases = {
        {0, 0},          {1, 1},    {2, 2},    {4, 3},
        {8, 4},          {16, 5},   {32, 6},   {12, 3},  // Organizer and Conferencee: Organizer
        {64, 0},                                         // no listed flag
        {0xFFFFFFFF, 1}, {0x60, 6}, {0x30, 5},
    };
    for (const auto& [flags, role] : cases) EXPECT_EQ(role, RoleFlags::GetPrimaryRole(flags)) << flags;
    EXPECT_EQ(3u, RoleFlags::GetPrimaryRole(ParticipantType::Organizer | ParticipantType::Conferencee));
}

TEST_F(RoleFlagsTest, NamesInTableOrder) {
    EXPECT_EQ(L"Presenter, Organizer", RoleFlags::ToString(5));
    EXPECT_EQ(L"Presenter, Organizer", RoleFlags::ToString(5, false));
    EXPECT_EQ(L"Unknown", RoleFlags::ToString(0));
    EXPECT_EQ(L"Role_Unknown", RoleFlags::ToString(0, true));
    EXPECT_EQ(L"Role_Presenter, Role_Spectator", RoleFlags::ToString(3, true));
    EXPECT_EQ(L"Unknown", RoleFlags::ToString(64));
    EXPECT_EQ(L"Recorder", RoleFlags::ToString(64 | 32));
    EXPECT_EQ(L"Presenter, Spectator, Organizer, Conferencee, SipClient, Recorder", RoleFlags::ToString(63));
    EXPECT_EQ(L"Role_SipClient", RoleFlags::ToString(ParticipantType::SipClient, true));
}

TEST_F(RoleFlagsTest, BitOperations) {
    ParticipantType flags = ParticipantType::Presenter | ParticipantType::Organizer;
    EXPECT_EQ(5u, static_cast<uint32_t>(flags));
    flags |= ParticipantType::Recorder;
    EXPECT_EQ(37u, static_cast<uint32_t>(flags));
    flags &= ~ParticipantType::Presenter;
    EXPECT_EQ(36u, static_cast<uint32_t>(flags));
    EXPECT_EQ(ParticipantType::Organizer, flags & ParticipantType::Organizer);
    EXPECT_EQ(ParticipantType::Unknown, flags & ParticipantType::Spectator);
    EXPECT_EQ(0xFFFFFFFDu, static_cast<uint32_t>(~ParticipantType::Spectator));
}

}  // namespace
