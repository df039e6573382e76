#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Core/Helper/Process/ProcessBase.h"
#include "Support/CoreRuntime.h"

namespace {

// The shape of the platform process classes: they store the id and refuse the unused operation.
class FakeProcess : public flhelper::ProcessBase {
public:
    void SetProcessId(int32_t processId) override { m_processId = processId; }
    void Unimplemented() override { throw std::logic_error("Not implemented"); }
};

class ProcessBaseTest : public fltest::CoreRuntime {};

TEST_F(ProcessBaseTest, TheIdIsZeroUntilTheDerivedClassSetsIt) {
    const std::unique_ptr<flhelper::ProcessBase> process = std::make_unique<FakeProcess>();
    EXPECT_EQ(process->GetProcessId(), 0);
    process->SetProcessId(4711);
    EXPECT_EQ(process->GetProcessId(), 4711);
    process->SetProcessId(-1);
    EXPECT_EQ(process->GetProcessId(), -1);
}

}  // namespace
