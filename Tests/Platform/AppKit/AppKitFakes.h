#pragma once

#include <memory>

#include "Application/Core/CallLog.h"
#include "Platform/AppKit/PasteboardProviderController.h"
#include "Platform/AppKit/TimeToFirstScreenTracingManager.h"

namespace fltest {

// A trace manager that logs "TimeToFirstScreenTracingManager.traceResults"; Install makes every
// traceResults reach one.
class RecordingTimeToFirstScreenTracingManager : public flplatform::TimeToFirstScreenTracingManager {
public:
    explicit RecordingTimeToFirstScreenTracingManager(CallLog& log) : m_log(log) {}

    static void Install(CallLog& log) {
        SetCreator([&log] { return std::make_shared<RecordingTimeToFirstScreenTracingManager>(log); });
    }

protected:
    void TraceResults() override { m_log.Add("TimeToFirstScreenTracingManager.traceResults"); }

private:
    CallLog& m_log;
};

// A pasteboard-provider controller that logs "PasteboardProviderController.shutdown".
class RecordingPasteboardProviderController : public flplatform::PasteboardProviderController {
public:
    explicit RecordingPasteboardProviderController(CallLog& log) : m_log(log) {}
    void shutdown() override { m_log.Add("PasteboardProviderController.shutdown"); }

private:
    CallLog& m_log;
};

}  // namespace fltest
