#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Core/InterProcess/Network/DefaultProcessConnectionTracker.h"
#include "Core/InterProcess/Network/IDisconnectReasonManipulator.h"
#include "Core/InterProcess/Network/IpcDisconnectReasonManipulationRegistrar.h"
#include "Core/InterProcess/Network/IpcProcessConnectionRegistrar.h"
#include "Core/InterProcess/ProcessConnector/ConnectedProcessInfo.h"
#include "Core/InterProcess/ProcessConnector/ConnectedProcessInfoExtended.h"

namespace {

// Answers a fixed reason, or the reason it is given when `passthrough`.
class FixedManipulator : public flnetwork::IDisconnectReasonManipulator {
public:
    FixedManipulator(uint32_t answer, bool passthrough, std::vector<uint32_t>& seen)
        : m_answer(answer), m_passthrough(passthrough), m_seen(seen) {}
    uint32_t AmendDisconnectReason(const flprocessconnector::ConnectedProcessInfo&,
                                   uint32_t reason) override {
        m_seen.push_back(reason);
        return m_passthrough ? reason : m_answer;
    }

private:
    uint32_t m_answer;
    bool m_passthrough;
    std::vector<uint32_t>& m_seen;
};

class NamedTracker : public flnetwork::DefaultProcessConnectionTracker {
public:
    NamedTracker(std::string name, fltest::CallLog& log) : m_name(std::move(name)), m_log(log) {}
    void ProcessDisconnected(const flprocessconnector::ConnectedProcessInfo&, uint32_t reason) override {
        m_log.Add(m_name + " " + std::to_string(reason));
    }

private:
    std::string m_name;
    fltest::CallLog& m_log;
};

TEST(IpcDisconnectReasonManipulationRegistrarTest,
     LastDifferingAnswerWinsAndEveryManipulatorSeesTheOriginal) {
    struct Row {
        uint32_t secondAnswer;
        bool secondPassesThrough;
        uint32_t amended;
    };
    for (const Row& row : {Row{0, true, 3}, Row{4, false, 4}, Row{6, false, 3}}) {
        std::vector<uint32_t> seen;
        flnetwork::IpcDisconnectReasonManipulationRegistrar registrar;
        const auto first = std::make_shared<FixedManipulator>(3, false, seen);
        const auto second =
            std::make_shared<FixedManipulator>(row.secondAnswer, row.secondPassesThrough, seen);
        registrar.RegisterManipulator(first);
        registrar.RegisterManipulator(second);
        EXPECT_EQ(registrar.TriggerAmendDisconnectReason({}, 6), row.amended);
        EXPECT_EQ(seen, (std::vector<uint32_t>{6, 6}));
    }
}

TEST(IpcProcessConnectionRegistrarTest, DestroyedTrackerIsSkippedAndTheReasonIsAmended) {
    fltest::CallLog log;
    std::vector<uint32_t> seen;
    const auto reasons = std::make_shared<flnetwork::IpcDisconnectReasonManipulationRegistrar>();
    const auto manipulator = std::make_shared<FixedManipulator>(3, false, seen);
    reasons->RegisterManipulator(manipulator);
    flnetwork::IpcProcessConnectionRegistrar registrar(reasons);
    auto gone = std::make_shared<NamedTracker>("gone", log);
    const auto kept = std::make_shared<NamedTracker>("kept", log);
    registrar.RegisterTracker(gone);
    registrar.RegisterTracker(kept);
    gone.reset();
    registrar.TriggerProcessDisconnected({}, 5);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"kept 3"}));
}

}  // namespace
