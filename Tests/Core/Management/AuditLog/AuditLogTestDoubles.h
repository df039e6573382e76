#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Helper/Signals/ObservablePropertyAtomic.h"
#include "Core/Management/AuditLog/IAuditLogActivation.h"
#include "Core/Management/AuditLog/IAuditLogSource.h"
#include "Core/Management/AuditLog/IAuditLogWriter.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"

namespace fltest {

// A writer that records the records it is given. With an answer set it calls back at once with it;
// without one it keeps the callback until the test calls Answer.
class RecordingAuditLogWriter : public flauditlog::IAuditLogWriter {
public:
    explicit RecordingAuditLogWriter(std::optional<bool> answer, std::vector<std::string>* journal = nullptr,
                                     std::string name = {})
        : m_answer(answer), m_journal(journal), m_name(std::move(name)) {}

    void StoreSessionAuditEvent(const flauditlog::SessionAuditLogData& record,
                                const flauditlog::AuditLogDoneCallback& done) override {
        records.push_back(record);
        if (m_journal) m_journal->push_back(m_name + " stores");
        if (m_answer) {
            done(*m_answer);
            if (m_journal) m_journal->push_back(m_name + " answered");
        } else {
            held.push_back(done);
        }
    }

    // Calls the oldest held callback with the result.
    void Answer(bool stored) {
        auto done = std::move(held.front());
        held.erase(held.begin());
        done(stored);
    }

    std::vector<flauditlog::SessionAuditLogData> records;
    std::vector<flauditlog::AuditLogDoneCallback> held;

private:
    std::optional<bool> m_answer;
    std::vector<std::string>* m_journal;
    std::string m_name;
};

// A source whose records the test delivers.
class FakeAuditLogSource : public flauditlog::IAuditLogSource {
public:
    flstd::SignalConnection ConnectAuditLog(flauditlog::AuditLogRecordHandler handler) override {
        return m_signal.Connect(std::move(handler));
    }
    void Deliver(const flauditlog::SessionAuditLogData& record,
                 const flauditlog::AuditLogDoneCallback& done) {
        m_signal.Emit(record, done);
    }

private:
    flstd::DirectSignal<void(const flauditlog::SessionAuditLogData&, const flauditlog::AuditLogDoneCallback&)>
        m_signal;
};

// An activation the test switches.
class SwitchableAuditLogActivation : public flauditlog::IAuditLogActivation {
public:
    flhelper::ReadOnlyObservableProperty<bool>& ActiveProperty() override { return active; }
    flhelper::ReadOnlyObservableProperty<std::wstring>& TextProperty() override { return text; }

    flhelper::ObservablePropertyAtomic<bool> active{false};
    flhelper::ObservablePropertyAtomic<std::wstring> text;
};

}  // namespace fltest
