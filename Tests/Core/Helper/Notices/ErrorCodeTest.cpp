#include <gtest/gtest.h>

#include "Core/Helper/Notices/ErrorCode.h"

namespace {

using flshared::ErrorCode;

TEST(ErrorCodeTest, ConstructorsFillCategoryOneAndAnEmptyMessageUnlessGiven) {
    struct Case {
        ErrorCode error;
        int code;
        int category;
        std::wstring message;
    };
    const Case cases[] = {
        {ErrorCode(5), 5, 1, L""},
        {ErrorCode(5, 3), 5, 3, L""},
        {ErrorCode(5, 3, L"denied"), 5, 3, L"denied"},
        {ErrorCode(5, L"denied"), 5, 1, L"denied"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.GetCode(), c.code);
        EXPECT_EQ(c.error.GetCategory(), c.category);
        EXPECT_EQ(c.error.GetMessage(), c.message);
    }
}

TEST(ErrorCodeTest, CopiesAreIndependent) {
    ErrorCode original(7, 2, L"first");
    ErrorCode copy = original;
    copy.SetMessage(L"second");
    EXPECT_EQ(original.GetMessage(), L"first");
    EXPECT_EQ(copy.GetMessage(), L"second");
    EXPECT_EQ(copy.GetCode(), 7);
    EXPECT_EQ(copy.GetCategory(), 2);
    original = copy;
    EXPECT_EQ(original.GetMessage(), L"second");
}

}  // namespace
