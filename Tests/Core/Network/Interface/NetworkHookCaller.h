#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Network/Interface/IFLNetwork.h"

namespace fltest {

// Calls the hooks of an edition object by their slot number, as the network core reaches them, and records
// every call with what it returned. Slots 0 and 1 are the destructor's; slots 2 to 57 are hooks. The
// arguments handed to the hooks that take some are fixed per caller.
class NetworkHookCaller {
public:
    static constexpr int FirstHookSlot = 2;
    static constexpr int SlotCount = 58;

    struct Arguments {
        std::shared_ptr<flsettings::ISettings> settings;
        std::shared_ptr<flauditlog::IAuditLogNetworkHub> hub;
        flnetwork::IFLNetwork::HookArgument rootComponentArgument;
    };

    struct Record {
        int slot = 0;
        // What slot 51 returned; empty for every other slot.
        std::shared_ptr<flnetwork::IEditionNetworkObject> editionObject;
    };

    explicit NetworkHookCaller(std::shared_ptr<flnetwork::IFLNetwork> network, Arguments arguments = {})
        : m_network(std::move(network)), m_arguments(std::move(arguments)) {}

    // Calls the hook of `slot`; std::out_of_range for a slot that is no hook.
    const Record& Call(int slot) {
        if (slot < FirstHookSlot || slot >= SlotCount) {
            throw std::out_of_range("no hook in slot " + std::to_string(slot));
        }
        Record record;
        record.slot = slot;
        Dispatch(*m_network, m_arguments, record);
        m_records.push_back(record);
        return m_records.back();
    }

    const std::vector<Record>& Records() const { return m_records; }
    Arguments& HookArguments() { return m_arguments; }

private:
    static void Dispatch(flnetwork::IFLNetwork& network, const Arguments& arguments, Record& record) {
        switch (record.slot) {
            case 2:
                network.Hook2();
                break;
            case 3:
                network.Hook3();
                break;
            case 4:
                network.Hook4();
                break;
            case 5:
                network.Hook5();
                break;
            case 6:
                network.Hook6();
                break;
            case 7:
                network.Hook7();
                break;
            case 8:
                network.Hook8();
                break;
            case 9:
                network.Hook9();
                break;
            case 10:
                network.Hook10();
                break;
            case 11:
                network.Hook11();
                break;
            case 12:
                network.Hook12();
                break;
            case 13:
                network.Hook13();
                break;
            case 14:
                network.Hook14();
                break;
            case 15:
                network.Hook15();
                break;
            case 16:
                network.Hook16();
                break;
            case 17:
                network.Hook17();
                break;
            case 18:
                network.Hook18();
                break;
            case 19:
                network.Hook19();
                break;
            case 20:
                network.Hook20();
                break;
            case 21:
                network.Hook21();
                break;
            case 22:
                network.Hook22();
                break;
            case 23:
                network.Hook23();
                break;
            case 24:
                network.Hook24();
                break;
            case 25:
                network.Hook25();
                break;
            case 26:
                network.Hook26();
                break;
            case 27:
                network.Hook27();
                break;
            case 28:
                network.Hook28();
                break;
            case 29:
                network.Hook29();
                break;
            case 30:
                network.Hook30();
                break;
            case 31:
                network.Hook31();
                break;
            case 32:
                network.StartRootComponentA(arguments.rootComponentArgument);
                break;
            case 33:
                network.StartRootComponentB(arguments.rootComponentArgument);
                break;
            case 34:
                network.Hook34();
                break;
            case 35:
                network.Hook35();
                break;
            case 36:
                network.Hook36();
                break;
            case 37:
                network.Hook37();
                break;
            case 38:
                network.Hook38();
                break;
            case 39:
                network.Hook39();
                break;
            case 40:
                network.Hook40();
                break;
            case 41:
                network.Hook41();
                break;
            case 42:
                network.Hook42();
                break;
            case 43:
                network.Hook43();
                break;
            case 44:
                network.Hook44();
                break;
            case 45:
                network.Hook45();
                break;
            case 46:
                network.Hook46();
                break;
            case 47:
                network.StartConfigurationController();
                break;
            case 48:
                network.StopConfigurationController();
                break;
            case 49:
                network.ClearEditionObjectA(arguments.settings, arguments.hub);
                break;
            case 50:
                network.ClearEditionObjectB(arguments.settings, arguments.hub);
                break;
            case 51:
                record.editionObject = network.GetEditionNetworkObject();
                break;
            case 52:
                network.CreateAuditLog(arguments.settings, arguments.hub);
                break;
            case 53:
                network.ReleaseAuditLog();
                break;
            case 54:
                network.Hook54();
                break;
            case 55:
                network.Hook55();
                break;
            case 56:
                network.Hook56();
                break;
            case 57:
                network.Hook57();
                break;
            default:
                break;
        }
    }

    std::shared_ptr<flnetwork::IFLNetwork> m_network;
    Arguments m_arguments;
    std::vector<Record> m_records;
};

}  // namespace fltest
