// The checks as a release build compiles them: nothing runs and the arguments are not evaluated.
#define FL_DCHECK_OFF
#include <gtest/gtest.h>

#include "Platform/Threads/RunOnCheck.h"

namespace {

struct CountingStrand {
    int* asked;
    bool RunningInThisThread() const {
        ++*asked;
        return false;
    }
};

[[maybe_unused]] CountingStrand& Evaluated(int& evaluations, CountingStrand& strand) {
    ++evaluations;
    return strand;
}

TEST(RunOnCheckOffTest, ArgumentsAreNotEvaluated) {
    int asked = 0;
    int evaluations = 0;
    CountingStrand strand{&asked};
    FL_DCHECK_RUN_ON(Evaluated(evaluations, strand));
    EXPECT_EQ(evaluations, 0);
    EXPECT_EQ(asked, 0);
}

}  // namespace
