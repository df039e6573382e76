#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Management/ManagedDevice/Ipc/FakeManagedDeviceService.h"
#include "Core/Management/ManagedDevice/Ipc/ManagedDeviceInterfaceIpc.h"
#include "Core/Management/ManagedDevice/Ipc/ManagedDeviceIpcFacade.h"
#include "Core/Management/ManagedDevice/Rights/IDeviceManager.h"
#include "Core/Management/ManagedDevice/Rights/IDeviceProperty.h"
#include "Core/Management/ManagedDevice/Schema/property.pb.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using fltest::FakeManagedDeviceService;
using Function = FakeManagedDeviceService::Function;
using MDv2::IManagedDeviceInterface;
using MDv2::IManagerInterface;
using MDv2::InterProcess::ManagedDeviceInterfaceIpc;

const std::wstring InvalidResponseLine =
    L"ManagedDeviceInterfaceIpc::AsyncInvokeIpcRequest(): Received invalid response command: CC=1 CT=137";

std::string Bytes(const flstd::ByteArrayWrapper& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}
std::string Bytes(const flstd::ByteArrayTuple& bytes) {
    return bytes.second ? std::string(reinterpret_cast<const char*>(bytes.second.get()), bytes.first) : "";
}
std::string UuidText(const boost::uuids::uuid& id) { return std::string(id.begin(), id.end()); }

// The element list form: per element a 32-bit little-endian length, then the bytes.
std::string ElementList(const std::vector<std::string>& elements) {
    std::vector<flstd::ByteArrayWrapper> wrapped;
    for (const auto& e : elements) wrapped.push_back(flhelper::SerializeString(e));
    BCommand holder;
    holder.AddParamVectorOfByteArray(1, wrapped);
    return Bytes(holder.GetParam(1));
}

uint32_t Param32(const BCommand& command, uint8_t id) { return command.GetParamUInt32(id).second; }

flmd::proto::common::Manager MakeManager(const boost::uuids::uuid& id, std::vector<std::string> rights) {
    flmd::proto::common::Manager manager;
    manager.set_managerid(UuidToUtf8String(id, 2));
    for (const auto& right : rights) manager.add_rights(right);
    return manager;
}

class ManagedDeviceInterfaceIpcTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        log = std::make_unique<fltest::LogCapture>();
        ipc = std::make_shared<FakeManagedDeviceService>();
        facade = std::make_shared<MDv2::ManagedDeviceIpcFacade>(ipc);
    }
    void TearDown() override {
        log.reset();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<IManagedDeviceInterface> Create() {
        return ManagedDeviceInterfaceIpc::Create(
            flstd::nn<std::shared_ptr<MDv2::Dependencies::IManagedDeviceIpcFacade>>(facade));
    }
    IManagerInterface& Manager(const std::shared_ptr<IManagedDeviceInterface>& object) {
        return dynamic_cast<IManagerInterface&>(*object);
    }
    // The sends after the two subscriptions of the creation.
    std::vector<FakeManagedDeviceService::Send> Requests() const {
        auto sends = ipc->Sends();
        sends.erase(sends.begin(), sends.begin() + 2);
        return sends;
    }

    std::unique_ptr<fltest::LogCapture> log;
    std::shared_ptr<FakeManagedDeviceService> ipc;
    std::shared_ptr<MDv2::ManagedDeviceIpcFacade> facade;
};

TEST_F(ManagedDeviceInterfaceIpcTest, CreateSubscribesTwiceThenRegistersAtPriorityFour) {
    const auto object = Create();
    const auto sends = ipc->Sends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(Param32(sends[0].command, 1), 10u);
    EXPECT_EQ(Param32(sends[1].command, 1), 14u);
    for (const auto& send : sends) {
        EXPECT_EQ(send.command.GetCommandClass(), 1);
        EXPECT_EQ(send.command.GetCommandType(), 137);
        EXPECT_EQ(Param32(send.command, 2), 0u);
        EXPECT_EQ(send.command.GetParamLength(100), 16u);
        EXPECT_FALSE(send.command.GetParamUuid(100).second.is_nil());
        EXPECT_EQ(send.destinationMask, 1u);
        EXPECT_EQ(send.timeoutSeconds, 0u);
        EXPECT_FALSE(send.onlyToInitialised);
    }
    EXPECT_NE(sends[0].command.GetParamUuid(100).second, sends[1].command.GetParamUuid(100).second);

    const auto registrations = ipc->Registrations();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].commandClass, 1);
    EXPECT_EQ(registrations[0].commandTypes, (std::set<uint8_t>{137}));
    EXPECT_EQ(registrations[0].handler.priority, 4);

    // A second object subscribes with UUIDs of its own.
    const auto other = Create();
    const auto all = ipc->Sends();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NE(all[2].command.GetParamUuid(100).second, sends[0].command.GetParamUuid(100).second);
}

TEST_F(ManagedDeviceInterfaceIpcTest, RequestsCarryTheFunctionAndTheirArgument) {
    ipc->SetServiceAnswers(false);
    const auto object = Create();
    const auto id = GenerateRandomUuid();
    const std::string idBytes = UuidText(id);
    const uint8_t syncBytes[] = {1, 2, 3};
    auto syncData = flstd::ByteArrayWrapper(syncBytes, 3).ToByteArrayTuple();

    struct Case {
        const char* name;
        std::function<void()> call;
        uint32_t function;
        std::optional<std::string> argument;
    };
    const std::string idList =
        std::string("\x04\x00\x00\x00\x07\x00\x00\x00\x04\x00\x00\x00\x09\x00\x00\x00", 16);
    const std::vector<Case> cases = {
        {"module state", [&] { object->GetModuleState([](const auto&) {}); }, 2, std::nullopt},
        {"public key", [&] { object->GetManagerPublicKey(id, [](const auto&) {}); }, 3, idBytes},
        {"mappings",
         [&] {
             object->GetManagerMappings({7, 9}, [](const auto&) {});
         },
         4, idList},
        {"no mappings", [&] { object->GetManagerMappings({}, [](const auto&) {}); }, 4, std::nullopt},
        {"manager", [&] { object->GetManager(id, [](const auto&) {}); }, 5, idBytes},
        {"managers", [&] { object->GetManagers([](const auto&) {}); }, 6, std::nullopt},
        {"property", [&] { object->GetProperty(id, [](const auto&) {}); }, 7, idBytes},
        {"by type", [&] { object->GetPropertiesByType("abc", [](const auto&) {}); }, 8, std::string("abc")},
        {"by empty type", [&] { object->GetPropertiesByType("", [](const auto&) {}); }, 8, std::nullopt},
        {"properties", [&] { object->GetProperties([](const auto&) {}); }, 9, std::nullopt},
        {"sync", [&] { object->Sync(syncData, [](auto) {}); }, 11, std::string("\x01\x02\x03", 3)},
        {"submit id", [&] { Manager(object).SubmitManagerId(id, [] {}); }, 12, idBytes},
        {"submit request", [&] { Manager(object).SubmitManagerRequest([] {}); }, 13, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = ipc->Sends().size();
        c.call();
        const auto sends = ipc->Sends();
        ASSERT_EQ(sends.size(), before + 1);
        const auto& send = sends.back();
        EXPECT_EQ(send.command.GetCommandClass(), 1);
        EXPECT_EQ(send.command.GetCommandType(), 137);
        EXPECT_EQ(send.destinationMask, 1u);
        EXPECT_EQ(send.timeoutSeconds, 0u);
        EXPECT_FALSE(send.onlyToInitialised);
        EXPECT_EQ(Param32(send.command, 1), c.function);
        EXPECT_TRUE(send.command.HasParam(2));
        EXPECT_EQ(Param32(send.command, 2), 0u);
        if (c.argument) {
            EXPECT_EQ(Bytes(send.command.GetParam(100)), *c.argument);
        } else {
            EXPECT_FALSE(send.command.HasParam(100));
        }
    }
}

TEST_F(ManagedDeviceInterfaceIpcTest, InvalidResponsesAreLoggedAndGiveTheDefaultResult) {
    const auto object = Create();
    struct Case {
        const char* name;
        BCommand response;
    };
    BCommand noFunctionType(137, 1);
    noFunctionType.AddParamUInt32(1, 11);
    noFunctionType.AddParamNarrowString(100, "abcd");
    BCommand shortFunction = FakeManagedDeviceService::MakeResponse(Function::Sync, std::string("abcd"));
    shortFunction.AddParamUInt8(1, 11);
    const std::vector<Case> cases = {
        {"request type",
         FakeManagedDeviceService::MakeMessage(Function::Sync, 0, std::string("\x05\0\0\0", 4))},
        {"event type",
         FakeManagedDeviceService::MakeMessage(Function::Sync, 2, std::string("\x05\0\0\0", 4))},
        {"other function",
         FakeManagedDeviceService::MakeResponse(Function::GetManagers, std::string("\x05\0\0\0", 4))},
        {"no result", FakeManagedDeviceService::MakeResponse(Function::Sync, std::nullopt)},
        {"no function type", noFunctionType},
        {"function not 4 bytes", shortFunction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        ipc->SetResponder(Function::Sync, [&](const BCommand&) { return c.response; });
        std::vector<uint32_t> codes;
        object->Sync({}, [&](uint32_t code) { codes.push_back(code); });
        EXPECT_EQ(codes, std::vector<uint32_t>{0});
        EXPECT_TRUE(log->Contains(300, InvalidResponseLine));
    }

    // Another class or type is named in the line.
    log->Clear();
    ipc->SetResponder(Function::Sync, [&](const BCommand&) { return BCommand(3, 2); });
    object->Sync({}, [](uint32_t) {});
    EXPECT_TRUE(log->Contains(
        300,
        L"ManagedDeviceInterfaceIpc::AsyncInvokeIpcRequest(): Received invalid response command: CC=2 CT=3"));
}

TEST_F(ManagedDeviceInterfaceIpcTest, ResultsWithAndWithoutParameter100) {
    const auto object = Create();

    // Function 3 needs its result.
    ipc->SetResponder(Function::GetManagerPublicKey, [](const BCommand&) {
        return FakeManagedDeviceService::MakeResponse(Function::GetManagerPublicKey, std::nullopt);
    });
    std::optional<std::string> key;
    object->GetManagerPublicKey(GenerateRandomUuid(),
                                [&](const flstd::ByteArrayTuple& bytes) { key = Bytes(bytes); });
    EXPECT_EQ(key, std::string());
    EXPECT_TRUE(log->Contains(300, InvalidResponseLine));

    // Function 12 has none.
    log->Clear();
    int completed = 0;
    Manager(object).SubmitManagerId(GenerateRandomUuid(), [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(log->Contains(InvalidResponseLine));
    // An invalid answer completes too.
    ipc->SetResponder(Function::SubmitManagerRequest, [](const BCommand&) {
        return FakeManagedDeviceService::MakeMessage(Function::SubmitManagerRequest, 2);
    });
    Manager(object).SubmitManagerRequest([&] { ++completed; });
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(log->Contains(300, InvalidResponseLine));

    // Function 11: a code of 4 bytes, 0 for any other length.
    std::vector<uint32_t> codes;
    for (const std::string& code : {std::string("\x05\x01\0\0", 4), std::string("\x05\x01\0", 3)}) {
        ipc->SetResponder(Function::Sync, [code](const BCommand&) {
            return FakeManagedDeviceService::MakeResponse(Function::Sync, code);
        });
        object->Sync({}, [&](uint32_t value) { codes.push_back(value); });
    }
    EXPECT_EQ(codes, (std::vector<uint32_t>{0x105, 0}));
}

TEST_F(ManagedDeviceInterfaceIpcTest, ListsKeepTheirLengthAndMappingsSkipInvalidElements) {
    const auto object = Create();

    const auto first = GenerateRandomUuid();
    const auto third = GenerateRandomUuid();
    const std::string managers =
        ElementList({MakeManager(first, {}).SerializeAsString(), std::string("\x0A\x05", 2),
                     MakeManager(third, {"property"}).SerializeAsString()});
    ipc->SetResponder(Function::GetManagers, [&](const BCommand&) {
        return FakeManagedDeviceService::MakeResponse(Function::GetManagers, managers);
    });
    std::vector<IManagedDeviceInterface::ManagerPtr> list;
    object->GetManagers([&](const auto& result) { list = result; });
    ASSERT_EQ(list.size(), 3u);
    ASSERT_NE(list[0], nullptr);
    EXPECT_EQ(list[0]->GetId(), first);
    EXPECT_EQ(list[1], nullptr);
    ASSERT_NE(list[2], nullptr);
    EXPECT_EQ(list[2]->GetId(), third);

    auto mapping = [](uint32_t id, const boost::uuids::uuid& manager) {
        BCommand command(1);
        command.AddParamUInt32(1, id);
        command.AddParamUuid(2, manager);
        return Bytes(command.Serialize());
    };
    BCommand shortUuid(1);
    shortUuid.AddParamUInt32(1, 3);
    shortUuid.AddParamNarrowString(2, "short");
    BCommand mappings(9);
    {
        std::vector<flstd::ByteArrayWrapper> elements = {
            flhelper::SerializeString(mapping(1, first)), flhelper::SerializeString(std::string("\x01", 1)),
            flhelper::SerializeString(mapping(2, third)), shortUuid.Serialize()};
        mappings.AddParamVectorOfByteArray(1, elements);
    }
    ipc->SetResponder(Function::GetManagerMappings, [&](const BCommand&) {
        return FakeManagedDeviceService::MakeResponse(Function::GetManagerMappings,
                                                      Bytes(mappings.Serialize()));
    });
    std::vector<IManagedDeviceInterface::ManagerMapping> result;
    object->GetManagerMappings({}, [&](const auto& value) { result = value; });
    EXPECT_EQ(result,
              (std::vector<IManagedDeviceInterface::ManagerMapping>{{1, first}, {2, third}, {3, {}}}));
    EXPECT_EQ(log->Count(L"DeserializeManagerMappings: invalid mapping"), 1u);
    EXPECT_TRUE(log->Contains(300, L"DeserializeManagerMappings: invalid mapping"));

    // Mapping data that is no command at all.
    log->Clear();
    ipc->SetResponder(Function::GetManagerMappings, [](const BCommand&) {
        return FakeManagedDeviceService::MakeResponse(Function::GetManagerMappings, std::string("\x01", 1));
    });
    result = {{5, {}}};
    object->GetManagerMappings({}, [&](const auto& value) { result = value; });
    EXPECT_TRUE(result.empty());
    EXPECT_TRUE(log->Contains(300, L"DeserializeManagerMappings: invalid mapping data"));
}

TEST_F(ManagedDeviceInterfaceIpcTest, PropertiesAreReadFromPropertyCommands) {
    const auto object = Create();
    flmd::proto::common::Property property;
    const auto propertyId = GenerateRandomUuid();
    property.set_propertyid(UuidToUtf8String(propertyId, 2));
    BCommand propertyCommand(1);
    propertyCommand.AddParamNarrowString(1, property.SerializeAsString());
    const std::string element = Bytes(propertyCommand.Serialize());

    ipc->SetResponder(Function::GetProperty, [&](const BCommand&) {
        return FakeManagedDeviceService::MakeResponse(Function::GetProperty, element);
    });
    IManagedDeviceInterface::PropertyPtr single;
    object->GetProperty(propertyId, [&](const auto& value) { single = value; });
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetId(), propertyId);

    ipc->SetResponder(Function::GetProperties, [&](const BCommand&) {
        return FakeManagedDeviceService::MakeResponse(Function::GetProperties,
                                                      ElementList({element, "\x01"}));
    });
    std::vector<IManagedDeviceInterface::PropertyPtr> list;
    object->GetProperties([&](const auto& value) { list = value; });
    ASSERT_EQ(list.size(), 2u);
    ASSERT_NE(list[0], nullptr);
    EXPECT_EQ(list[0]->GetId(), propertyId);
    EXPECT_EQ(list[1], nullptr);
}

TEST_F(ManagedDeviceInterfaceIpcTest, ModuleStateFlags) {
    const auto object = Create();
    struct Case {
        const char* name;
        std::string data;
        IManagedDeviceInterface::ModuleState expected;
        bool invalid;
    };
    BCommand state(42);
    state.AddParamUInt8(1, 1);
    state.AddParamUInt8(3, 0);
    BCommand wide(42);
    wide.AddParamUInt16(1, 1);
    wide.AddParamUInt8(2, 7);
    wide.AddParamUInt8(3, 1);
    const std::vector<Case> cases = {
        {"p1 set, p2 missing, p3 zero", Bytes(state.Serialize()), {false, true, false}, false},
        {"two-byte p1 counts as false", Bytes(wide.Serialize()), {true, false, true}, false},
        {"unparsable", std::string("\x05\x01", 2), {}, true},
        {"trailing bytes", Bytes(state.Serialize()) + std::string("\0", 1), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        ipc->SetResponder(Function::GetModuleState, [&](const BCommand&) {
            return FakeManagedDeviceService::MakeResponse(Function::GetModuleState, c.data);
        });
        std::optional<IManagedDeviceInterface::ModuleState> result;
        object->GetModuleState([&](const auto& value) { result = value; });
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.expected);
        EXPECT_EQ(log->Contains(300, L"DeserializeModuleState: invalid data"), c.invalid);
    }
}

TEST_F(ManagedDeviceInterfaceIpcTest, WithTheIpcObjectGoneNoCompletionRuns) {
    std::weak_ptr<FakeManagedDeviceService> weak = ipc;
    ipc.reset();
    ASSERT_TRUE(weak.expired());

    auto object = Create();
    bool called = false;
    object->GetManager(GenerateRandomUuid(), [&](const auto&) { called = true; });
    Manager(object).SubmitManagerRequest([&] { called = true; });
    EXPECT_FALSE(called);
    object.reset();
}

TEST_F(ManagedDeviceInterfaceIpcTest, AnAbandonedRequestCompletesWithTheDefault) {
    const auto object = Create();
    ipc->SetServiceAnswers(false);
    ipc->SetMode(FakeManagedDeviceService::Mode::Hold);
    IManagedDeviceInterface::ManagerPtr manager;
    int calls = 0;
    object->GetManager(GenerateRandomUuid(), [&](const auto& value) {
        manager = value;
        ++calls;
    });
    ipc->ReleaseAll(FakeManagedDeviceService::ResultFailed);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager, nullptr);
    EXPECT_TRUE(log->Contains(
        300,
        L"ManagedDeviceInterfaceIpc::AsyncInvokeIpcRequest(): Received invalid response command: CC=0 CT=0"));
}

TEST_F(ManagedDeviceInterfaceIpcTest, AnAnswerAfterTheObjectIsGoneStillReachesItsCompletion) {
    auto object = Create();
    const auto id = GenerateRandomUuid();
    ipc->SetServiceAnswers(false);
    ipc->SetMode(FakeManagedDeviceService::Mode::Hold);
    std::optional<std::string> key;
    object->GetManagerPublicKey(id, [&](const flstd::ByteArrayTuple& bytes) { key = Bytes(bytes); });
    std::weak_ptr<IManagedDeviceInterface> weak = object;
    object.reset();
    ASSERT_TRUE(weak.expired());

    // The request, then the two unsubscriptions of the destruction.
    ASSERT_EQ(ipc->HeldCount(), 3u);
    ipc->ReleaseNext(
        FakeManagedDeviceService::MakeResponse(Function::GetManagerPublicKey, std::string("key")));
    EXPECT_EQ(key, std::string("key"));
}

TEST_F(ManagedDeviceInterfaceIpcTest, EventsRaiseTheirSignals) {
    const auto object = Create();
    int changes = 0;
    std::vector<std::string> data;
    auto changed = object->ConnectChanged([&] { ++changes; });
    auto managerData = Manager(object).ConnectManagerData(
        [&](const flstd::ByteArrayTuple bytes) { data.push_back(Bytes(bytes)); });

    struct Case {
        const char* name;
        BCommand event;
        bool handled;
    };
    const std::vector<Case> cases = {
        {"change", FakeManagedDeviceService::MakeMessage(Function::SubscribeChanged, 2), true},
        {"manager data",
         FakeManagedDeviceService::MakeMessage(Function::SubscribeManagerData, 2, std::string("data")), true},
        {"change as response", FakeManagedDeviceService::MakeMessage(Function::SubscribeChanged, 1), false},
        {"manager data without data",
         FakeManagedDeviceService::MakeMessage(Function::SubscribeManagerData, 2), false},
        {"other function", FakeManagedDeviceService::MakeMessage(Function::Sync, 2, std::string("x")), false},
        {"other type", BCommand(138, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ipc->Deliver(c.event, 1), c.handled);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(data, std::vector<std::string>{"data"});

    // A null command counts as handled.
    auto* handler = dynamic_cast<MDv2::Dependencies::IManagedDeviceIpcCommandHandler*>(object.get());
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->HandleIpcCommand(nullptr));

    // The connection handle ends the subscription.
    changed.Disconnect();
    ipc->Deliver(FakeManagedDeviceService::MakeMessage(Function::SubscribeChanged, 2), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(ManagedDeviceInterfaceIpcTest, DestructionEndsBothSubscriptionsManagerDataFirst) {
    auto object = Create();
    const auto subscriptions = ipc->Sends();
    ASSERT_EQ(subscriptions.size(), 2u);
    const auto changeId = subscriptions[0].command.GetParamUuid(100).second;
    const auto managerDataId = subscriptions[1].command.GetParamUuid(100).second;

    object.reset();
    const auto sends = Requests();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(Param32(sends[0].command, 1), 1u);
    EXPECT_EQ(sends[0].command.GetParamUuid(100).second, managerDataId);
    EXPECT_EQ(Param32(sends[1].command, 1), 1u);
    EXPECT_EQ(sends[1].command.GetParamUuid(100).second, changeId);
    for (const auto& send : sends) {
        EXPECT_EQ(Param32(send.command, 2), 0u);
        EXPECT_EQ(send.destinationMask, 1u);
    }
    // The registration went with the object.
    EXPECT_FALSE(ipc->Deliver(FakeManagedDeviceService::MakeMessage(Function::SubscribeChanged, 2), 1));
}

// The operations the public-key lookup of incoming authentication runs, against the service.
TEST_F(ManagedDeviceInterfaceIpcTest, KeyLookupPathFindsTheManagerItsRightAndItsKey) {
    const auto known = GenerateRandomUuid();
    const auto unknown = GenerateRandomUuid();
    ipc->AddManager(known, MakeManager(known, {"control/zuverazozu"}), "public-key-bytes");
    const auto object = Create();

    IManagedDeviceInterface::ManagerPtr manager;
    object->GetManager(known, [&](const auto& value) { manager = value; });
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetId(), known);
    EXPECT_TRUE(manager->HasRight("control/zuverazozu"));

    bool answered = false;
    IManagedDeviceInterface::ManagerPtr missing;
    object->GetManager(unknown, [&](const auto& value) {
        answered = true;
        missing = value;
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(missing, nullptr);

    std::optional<std::string> key;
    object->GetManagerPublicKey(known, [&](const flstd::ByteArrayTuple& bytes) { key = Bytes(bytes); });
    EXPECT_EQ(key, std::string("public-key-bytes"));
    key.reset();
    object->GetManagerPublicKey(unknown, [&](const flstd::ByteArrayTuple& bytes) { key = Bytes(bytes); });
    EXPECT_EQ(key, std::string());

    // Every request asked the service process, with no time limit.
    for (const auto& send : Requests()) {
        EXPECT_EQ(send.destinationMask, 1u);
        EXPECT_EQ(send.timeoutSeconds, 0u);
        EXPECT_FALSE(send.onlyToInitialised);
    }
}

}  // namespace
