// Answers of the infrastructure servers, read from received commands: the meeting connect answer, the
// route answer, the general response message and the key fetch answer. The first byte picks the reader and
// whether the command's class and type are made to match it (so that the field readers are reached); the
// rest is the command's wire form.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Messages/ConnectToMeetingMessages.h"
#include "Core/Helper/Messages/FetchKeysResponse.h"
#include "Core/Helper/Messages/RequestRouteResponseData.h"
#include "Core/Helper/Messages/ResponseMessage.h"
#include "Core/Helper/Std/CException.h"
#include "FuzzInput.h"

namespace {

using flhelper::BCommand;

void Stamp(BCommand& command, bool matching, uint8_t commandClass, uint8_t commandType) {
    if (!matching) return;
    command.SetCommandClass(commandClass);
    command.SetCommandType(commandType);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const uint8_t mode = input.TakeByte();
    const bool matching = (mode & 0x80) != 0;
    const std::vector<uint8_t> wire = input.TakeRest();
    BCommand command;
    if (command.TryDeserialize(wire.data(), wire.size()) == 0) return 0;

    switch (mode % 4) {
        case 0: {
            Stamp(command, matching, flhelper::ConnectToMeetingMessages::CommandClass,
                  flhelper::ConnectToMeetingMessages::Response::CommandType);
            try {
                const auto response = flhelper::ConnectToMeetingMessages::Response::FromBCommand(command);
                (void)response.GetLegacyResultCode();
                (void)response.ToString();
            } catch (const std::logic_error&) {
            }
            break;
        }
        case 1: {
            try {
                const auto response = flhelper::RequestRouteResponseData::FromBCommand(command);
                (void)response.GetStringResultCode();
                (void)response.ResultToDetailedString();
                (void)response.ToString();
            } catch (const std::logic_error&) {
            }
            break;
        }
        case 2: {
            Stamp(command, matching, flhelper::ResponseMessage::CommandClass,
                  flhelper::ResponseMessage::CommandType);
            flhelper::ResponseMessage response;
            if (response.Deserialize(command)) {
                (void)response.GetLegacyResultCode();
                (void)response.ToString();
            }
            break;
        }
        default: {
            Stamp(command, matching, flhelper::FetchKeysResponse::CommandClass,
                  flhelper::FetchKeysResponse::CommandType);
            flhelper::FetchKeysResponse response;
            try {
                response.Deserialize(command);
                (void)response.GetFirstKey();
                (void)response.GetSecondKey();
            } catch (const flstd::CException&) {
                FL_FUZZ_CHECK(!response.HasErrorCode() && !response.HasKeys() && !response.HasSecondKey());
            }
            break;
        }
    }
    return 0;
}
