#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Core/Helper/Launchd/ProcessOSX.h"

namespace flhelper {
namespace {

TEST(ProcessOSXTest, RecordsTheProcessIdAndRefusesTheUnusedOperation) {
    const std::shared_ptr<ProcessBase> process = CreateProcessOSX(42);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetProcessId(), 42);
    process->SetProcessId(-7);
    EXPECT_EQ(process->GetProcessId(), -7);

    try {
        process->Unimplemented();
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Not implemented");
    }
    EXPECT_EQ(ProcessOSX().GetProcessId(), 0);
}

}  // namespace
}  // namespace flhelper
