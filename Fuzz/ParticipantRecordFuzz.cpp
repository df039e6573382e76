// Participant records built from received commands: the record of a deserialised command with every
// reader, a record that takes over the descriptive parameters of another, and a copy.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Participant/CParticipant.h"
#include "Core/Helper/Participant/ParticipantIdentifier.h"
#include "Core/Session/Participants/ParticipantData.h"
#include "FuzzInput.h"

namespace {

void Participant(const std::vector<uint8_t>& wire) {
    flhelper::BCommand command;
    if (command.TryDeserialize(wire.data(), wire.size()) == 0) return;
    const flhelper::CParticipant participant(command);
    (void)participant.GetAttribute();
    (void)participant.HasParticipantIdentifier();
    (void)participant.GetName();
    (void)participant.GetParam102();
    (void)participant.GetOptionalParam107();
    (void)participant.GetRoleFlags();
    (void)participant.HasRole1();
    (void)participant.HasRole4();
    (void)participant.GetNameText();
    FL_FUZZ_CHECK(participant.GetType() <= flhelper::ParticipantData::MaxType);
    for (uint32_t i = 0; i < 4; ++i) {
        (void)participant.GetListEntry(i);
        (void)participant.HasListBits(i, 3);
    }
    (void)participant.CheckAccessFlags(0x12);
    (void)participant.HasRole(0xFF);
    if (command.GetCommandType() == flhelper::ParticipantData::CommandType) {
        FL_FUZZ_CHECK(participant.GetCommand() == command);
    }
    (void)flhelper::ParticipantIdentifier::FromCommand(command, 1);

    // Another record takes over the descriptive parameters of this one.
    const flhelper::ParticipantData data(command);
    (void)data.GetWordList();
    (void)data.GetCompressionMask();
    flhelper::CParticipant other(flhelper::ParticipantIdentifier(1, 2));
    other.UpdateFrom(data);
    FL_FUZZ_CHECK(other.GetName() == data.GetName());
    const flhelper::CParticipant copy(other);
    FL_FUZZ_CHECK(copy.GetCommand() == other.GetCommand());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Participant(std::vector<uint8_t>(data, data + size));
    return 0;
}
