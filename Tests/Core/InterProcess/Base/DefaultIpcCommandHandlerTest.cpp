#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/CommandDispatcher.h"
#include "Core/InterProcess/Base/DefaultIpcCommandHandler.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Support/CoreRuntime.h"

namespace {

using flinterprocessbase::IpcCommandDispatcher;

// Hands registrations to a real dispatcher per command class, as the IPC object does.
class DispatchingInterProcess : public fltest::FakeInterProcess {
public:
    void RegisterHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                         const flinterprocessbase::PrioritizedHandler& handler) override {
        m_dispatchers[commandClass].RegisterHandler(commandTypes, handler);
    }
    bool Dispatch(uint8_t commandClass, uint8_t commandType) {
        auto command = std::make_shared<flhelper::BCommand>(commandType, commandClass);
        return m_dispatchers[commandClass].HandleCommand(std::move(command));
    }

private:
    std::map<uint8_t, IpcCommandDispatcher> m_dispatchers;
};

class DefaultIpcCommandHandlerTest : public fltest::CoreRuntime {};

TEST_F(DefaultIpcCommandHandlerTest, ConsumesItsControlAndSessionTypesAndNothingElse) {
    auto ipc = std::make_shared<DispatchingInterProcess>();
    const auto handler = flinterprocessbase::CreateDefaultIpcCommandHandler(ipc);
    ASSERT_NE(handler, nullptr);

    const std::map<uint8_t, std::set<uint8_t>> consumed{{1, {16, 25, 42, 57, 73}}, {2, {28}}};
    for (const uint8_t commandClass : {1, 2, 3}) {
        for (int type = 0; type <= 255; ++type) {
            const auto found = consumed.find(commandClass);
            const bool expected =
                found != consumed.end() && found->second.count(static_cast<uint8_t>(type)) > 0;
            EXPECT_EQ(ipc->Dispatch(commandClass, static_cast<uint8_t>(type)), expected)
                << "class " << int{commandClass} << " type " << type;
        }
    }
}

TEST_F(DefaultIpcCommandHandlerTest, RegistrationEndsWithTheHandler) {
    auto ipc = std::make_shared<DispatchingInterProcess>();
    auto handler = flinterprocessbase::CreateDefaultIpcCommandHandler(ipc);
    EXPECT_TRUE(ipc->Dispatch(1, 16));
    handler.reset();
    EXPECT_FALSE(ipc->Dispatch(1, 16));
}

}  // namespace
