#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/IpcCommandHandlerBase.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flinterprocessbase::IpcCommandHandlerBase;

// A handler whose command map the test sets.
class MappedHandler : public IpcCommandHandlerBase {
public:
    explicit MappedHandler(CommandMap map) : m_map(std::move(map)) {}
    void GetCommandMap(CommandMap& commandMap) override { commandMap = m_map; }
    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand>) override { return true; }

private:
    CommandMap m_map;
};

const std::wstring NotInitialisedLine = L"IpcCommandHandlerBase::RegisterForCommands: IPC was not initalized";

class IpcCommandHandlerBaseTest : public fltest::CoreRuntime {};

TEST_F(IpcCommandHandlerBaseTest, RegistersEveryClassAndPriorityOfTheMapInAscendingOrderAsItself) {
    auto ipc = std::make_shared<fltest::FakeInterProcess>();
    auto handler = std::make_shared<MappedHandler>(
        IpcCommandHandlerBase::CommandMap{{2, {{4, {28}}}}, {1, {{7, {3}}, {4, {16, 25}}}}});
    handler->Register(handler, ipc);

    const auto registrations = ipc->Registrations();
    ASSERT_EQ(registrations.size(), 3u);
    const std::vector<std::pair<uint8_t, int32_t>> expectedOrder{{1, 4}, {1, 7}, {2, 4}};
    const std::vector<std::set<uint8_t>> expectedTypes{{16, 25}, {3}, {28}};
    for (std::size_t i = 0; i < registrations.size(); ++i) {
        EXPECT_EQ(registrations[i].commandClass, expectedOrder[i].first);
        EXPECT_EQ(registrations[i].handler.priority, expectedOrder[i].second);
        EXPECT_EQ(registrations[i].commandTypes, expectedTypes[i]);
        EXPECT_FALSE(registrations[i].isDefault);
        EXPECT_EQ(registrations[i].handler.handler.lock(), handler);
    }
}

TEST_F(IpcCommandHandlerBaseTest, WithoutAnIpcObjectOrALivingSelfNothingIsRegisteredAndItIsLogged) {
    fltest::LogCapture log;
    auto ipc = std::make_shared<fltest::FakeInterProcess>();
    auto handler = std::make_shared<MappedHandler>(IpcCommandHandlerBase::CommandMap{{1, {{4, {16}}}}});

    handler->RegisterForCommands(handler, nullptr);
    EXPECT_EQ(log.Count(NotInitialisedLine), 1u);
    EXPECT_TRUE(log.Contains(300, NotInitialisedLine));

    std::weak_ptr<flinterprocessbase::IIpcCommandHandler> gone =
        std::make_shared<MappedHandler>(IpcCommandHandlerBase::CommandMap{{1, {{4, {16}}}}});
    handler->RegisterForCommands(gone, ipc);
    EXPECT_EQ(log.Count(NotInitialisedLine), 2u);
    EXPECT_TRUE(ipc->Registrations().empty());
}

}  // namespace
