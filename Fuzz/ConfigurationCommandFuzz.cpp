// Configuration commands that arrive over IPC, on both ends of the channel. The first byte picks the end;
// the rest is the command.
//   even  the configuration handler: registrations are kept per process, decision data and the clearing of
//         types are parsed and handed to a hub; what parses writes to a command that parses the same.
//   odd   a process's hub: feature configurations (or bare deliveries) reach an adapter that declares one
//         item of every kind; an item it takes reads back with its kind and bytes.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"
#include "Core/Settings/Configuration/ConfigurationHub.h"
#include "Core/Settings/Configuration/ConfigurationIPCCommandHandler.h"
#include "Core/Settings/Configuration/InterProcessConfigurationHub.h"
#include "FuzzInput.h"

namespace {

using flconfiguration::ConfigurationAdapter;
using flconfiguration::ConfigurationCommand;

constexpr uint32_t kFeature = 7;
constexpr uint32_t kOsSession = 3;
constexpr uint32_t kProcessType = 2;

// One item of every kind, under ids 1 to 4.
class EveryKindAdapter : public ConfigurationAdapter {
public:
    explicit EveryKindAdapter(std::shared_ptr<flconfiguration::IConfigurationHub> hub)
        : ConfigurationAdapter(kFeature, std::move(hub), nullptr) {}

    std::map<uint32_t, uint8_t> GetItemTypes() const override {
        return {{1, KindByteArray}, {2, KindBool}, {3, KindUInt32}, {4, KindString}};
    }
};

void HandlerEnd(const flhelper::BCommand& command) {
    flconfiguration::ConfigurationHub hub;
    flconfiguration::ConfigurationIPCCommandHandler handler;
    handler.SetConfigurationCommandFunction([&hub](const flhelper::BCommand& received) {
        if (const auto values = ConfigurationCommand::ParseSetDecisionData(received)) {
            const auto again = ConfigurationCommand::ParseSetDecisionData(
                ConfigurationCommand::MakeSetDecisionData(*values));
            FL_FUZZ_CHECK(again == values);
            hub.SetDecisionDataValueInternal(*values);
        }
        if (const auto types = ConfigurationCommand::ParseClearDecisionData(received)) {
            const auto again = ConfigurationCommand::ParseClearDecisionData(
                ConfigurationCommand::MakeClearDecisionData(*types));
            FL_FUZZ_CHECK(again == types);
            hub.ClearDecisionDataValueInternal(*types);
        }
    });
    size_t sent = 0;
    handler.SetSendFunction([&sent](flhelper::BCommand&, uint32_t, uint32_t) { ++sent; });

    const bool handled = handler.HandleCommand(command, kOsSession, kProcessType);
    const auto event = ConfigurationCommand::GetEventCode(command);
    FL_FUZZ_CHECK(!handled || event.has_value());
    const auto payload = ConfigurationCommand::GetPayloadUInt32(command);
    if (event == ConfigurationCommand::EventRegisterFeature && payload) {
        FL_FUZZ_CHECK(handler.GetRegistrations(kOsSession, kProcessType) == std::vector<uint32_t>{*payload});
        const auto delivery = ConfigurationCommand::MakeDelivery(*payload, 1, flstd::ByteArrayWrapper(), 1);
        FL_FUZZ_CHECK(handler.DeliverFeatureConfiguration(delivery) == 1 && sent == 1);
    }
    handler.HandleProcessDisconnect(kOsSession, kProcessType);
    FL_FUZZ_CHECK(handler.GetRegistrations(kOsSession, kProcessType).empty());
}

void ProcessEnd(const flhelper::BCommand& command) {
    const auto hub = std::make_shared<flconfiguration::InterProcessConfigurationHub>();
    const auto adapter = std::make_shared<EveryKindAdapter>(hub);
    FL_FUZZ_CHECK(adapter->RegisterForFeature());

    std::optional<flhelper::BCommand> delivery;
    if (ConfigurationCommand::IsDelivery(command)) {
        delivery = command;
    } else if (const auto nested = ConfigurationCommand::ParseFeatureConfiguration(command)) {
        delivery = nested;
        const auto again = ConfigurationCommand::ParseFeatureConfiguration(
            ConfigurationCommand::MakeFeatureConfiguration(*nested));
        FL_FUZZ_CHECK(again.has_value() && again->Serialize() == nested->Serialize());
    }
    const bool taken = hub->HandleCommand(command);
    FL_FUZZ_CHECK(!taken || delivery.has_value());
    if (!taken) {
        FL_FUZZ_CHECK(adapter->GetDecisionData().empty());
        return;
    }
    const auto itemId = delivery->GetParamUInt32Optional(ConfigurationCommand::ParamItemId);
    FL_FUZZ_CHECK(itemId.has_value());
    const auto data = adapter->GetDecisionData();
    FL_FUZZ_CHECK(data.size() == 1 && data.begin()->first == *itemId);
    FL_FUZZ_CHECK(data.begin()->second.bytes ==
                  delivery->GetParamAsBuffer(ConfigurationCommand::ParamItemValue));
    FL_FUZZ_CHECK(data.begin()->second.kind == adapter->GetItemTypes().at(*itemId));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const bool processEnd = input.TakeBool();
    const std::vector<uint8_t> rest = input.TakeRest();
    flhelper::BCommand command;
    if (!command.TryDeserializeByteArray(flstd::ByteArrayWrapper(rest.data(), rest.size()))) return 0;
    if (processEnd) {
        ProcessEnd(command);
    } else {
        HandlerEnd(command);
    }
    return 0;
}
