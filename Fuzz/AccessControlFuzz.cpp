// Access rights read from a partner's command: the remote-control rights (RCAccessControl::ReadFromBCommand)
// and the meeting access control (AccessControl::CreateFromBCommand). The first byte picks the record the
// remote-control rights are read into, the second the parameter the meeting rights are under; the rest is
// the command. What was read writes to a command that reads back to the same rights.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Settings/AccessControl/AccessControl.h"
#include "Core/Settings/AccessControl/RCAccessControl.h"
#include "FuzzInput.h"

namespace {

using flclientbase::RCAccessControl;
using flcommanddefs::meeting::AccessControl;

// Subject codes 0 to 14 and one past them.
constexpr uint32_t kSubjectsTried = 16;

void CheckRemoteControlRights(const flhelper::BCommand& command, uint32_t startType) {
    const RCAccessControl start(startType);
    RCAccessControl record = start;
    const uint32_t type = RCAccessControl::ReadFromBCommand(record, command);
    if (!command.GetParamUInt32Optional(0)) {
        FL_FUZZ_CHECK(type == RCAccessControl::TypeUndefined);
        FL_FUZZ_CHECK(record == start && record.GetAccessControlType() == start.GetAccessControlType());
        return;
    }
    FL_FUZZ_CHECK(record.GetAccessControlType() == type);
    for (uint32_t subject = 0; subject < kSubjectsTried; ++subject) record.getAccess(subject);
    FL_FUZZ_CHECK(!record.ToString().empty());
    const RCAccessControl merged = RCAccessControl::Merge(RCAccessControl(startType), record);
    FL_FUZZ_CHECK(merged.GetAccessControlType() == RCAccessControl::TypeCustom);

    // Read into a fresh record, write, read again.
    RCAccessControl fresh;
    RCAccessControl::ReadFromBCommand(fresh, command);
    flhelper::BCommand written;
    RCAccessControl::WriteToBCommand(fresh, written);
    RCAccessControl again;
    FL_FUZZ_CHECK(RCAccessControl::ReadFromBCommand(again, written) == fresh.GetAccessControlType());
    FL_FUZZ_CHECK(again == fresh);
}

void CheckMeetingRights(const flhelper::BCommand& command, uint8_t parameterId) {
    const AccessControl read = AccessControl::CreateFromBCommand(command, parameterId);
    FL_FUZZ_CHECK(read.GetType() == 3);
    flhelper::BCommand written;
    AccessControl::WriteToBCommand(read, parameterId, written);
    const AccessControl again = AccessControl::CreateFromBCommand(written, parameterId);
    for (size_t position = 0; position < AccessControl::RightCount; ++position) {
        FL_FUZZ_CHECK(read.GetRight(position) <= 1);
        FL_FUZZ_CHECK(again.GetRight(position) == read.GetRight(position));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const uint32_t startType = input.TakeByte() % 12;
    const uint8_t meetingParameter = input.TakeByte();
    const std::vector<uint8_t> rest = input.TakeRest();
    flhelper::BCommand command;
    if (!command.TryDeserializeByteArray(flstd::ByteArrayWrapper(rest.data(), rest.size()))) return 0;
    CheckRemoteControlRights(command, startType);
    CheckMeetingRights(command, meetingParameter);
    return 0;
}
