#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Helper/Process/ProxyOptionsRecord.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::ProxyOptions;
using flhelper::ProxyOptionsRecord;

class ProxyOptionsTest : public fltest::CoreRuntime {};

TEST_F(ProxyOptionsTest, EqualityComparesHostPortAndBothOptionals) {
    const ProxyOptions base(L"host", 80, L"U", L"secret");
    EXPECT_TRUE(base.Equals(ProxyOptions(L"host", 80, L"U", L"secret")));
    EXPECT_TRUE(ProxyOptions(L"host", 80).Equals(ProxyOptions(L"host", 80)));

    const std::vector<ProxyOptions> different = {
        ProxyOptions(L"other", 80, L"U", L"secret"),        ProxyOptions(L"host", 81, L"U", L"secret"),
        ProxyOptions(L"host", 80, L"V", L"secret"),         ProxyOptions(L"host", 80, L"U", L"other"),
        ProxyOptions(L"host", 80, std::nullopt, L"secret"), ProxyOptions(L"host", 80, L"U", std::nullopt),
    };
    for (const ProxyOptions& options : different) {
        EXPECT_FALSE(base.Equals(options)) << options.ToString();
        EXPECT_FALSE(options.Equals(base)) << options.ToString();
        EXPECT_FALSE(base == options);
    }
}

TEST_F(ProxyOptionsTest, AnUnsetUserDiffersFromAnEmptyOrAGivenOne) {
    const ProxyOptions withoutUser(L"host", 80);
    EXPECT_FALSE(withoutUser.Equals(ProxyOptions(L"host", 80, L"U")));
    EXPECT_FALSE(withoutUser.Equals(ProxyOptions(L"host", 80, L"")));
    EXPECT_TRUE(ProxyOptions(L"host", 80, L"").Equals(ProxyOptions(L"host", 80, L"")));
}

TEST_F(ProxyOptionsTest, PrintShowsHostPortAndUserButNeverThePassword) {
    EXPECT_EQ(ProxyOptions(L"host", 80).ToString(), L"host:80, user=--");
    EXPECT_EQ(ProxyOptions(L"host", 80, L"U").ToString(), L"host:80, user= U");
    EXPECT_EQ(ProxyOptions(L"::1", 3128, L"U").ToString(), L"[::1]:3128, user= U");
    EXPECT_EQ(ProxyOptions(L"10.0.0.1", 8080, std::nullopt, L"pw").ToString(), L"10.0.0.1:8080, user=--");

    const ProxyOptions withPassword(L"fe80::1", 8080, L"alice", L"Sup3rS3cret");
    std::wostringstream stream;
    stream << withPassword;
    EXPECT_EQ(stream.str(), L"[fe80::1]:8080, user= alice");
    EXPECT_EQ(stream.str().find(L"Sup3rS3cret"), std::wstring::npos);
}

TEST_F(ProxyOptionsTest, CopiesAndMovesKeepEveryField) {
    const ProxyOptions original(L"host", 80, L"U", L"secret");
    ProxyOptions copy(original);
    EXPECT_EQ(copy, original);
    ProxyOptions moved(std::move(copy));
    EXPECT_EQ(moved, original);
    ProxyOptions assigned(L"x", 1);
    assigned = original;
    EXPECT_EQ(assigned, original);
    ProxyOptions moveAssigned(L"x", 1, std::nullopt, L"old");
    moveAssigned = std::move(assigned);
    EXPECT_EQ(moveAssigned, original);
    ProxyOptions& self = moveAssigned;
    moveAssigned = self;
    EXPECT_EQ(moveAssigned, original);

    std::optional<ProxyOptions> target = ProxyOptions(L"a", 1, L"u", L"p");
    ProxyOptions::AssignOptional(target, std::optional<ProxyOptions>(original));
    EXPECT_EQ(target, original);
}

TEST_F(ProxyOptionsTest, AssigningAnotherPasswordWipesTheOldOne) {
    ProxyOptions options(L"host", 80, L"U", std::wstring(L"the old and rather long proxy password"));
    const wchar_t* buffer = options.password->data();
    const size_t capacity = options.password->capacity();
    const ProxyOptions replacement(L"host", 80, L"U", L"new");
    options = replacement;
    // The new, shorter password went into the same buffer; nothing of the old one is left behind it.
    ASSERT_EQ(options.password->data(), buffer);
    EXPECT_EQ(*options.password, L"new");
    for (size_t i = 4; i < capacity; ++i) EXPECT_EQ(buffer[i], L'\0') << i;
}

TEST_F(ProxyOptionsTest, TheRecordComparesTypeAndSaveFlagBeforeTheOptions) {
    const ProxyOptionsRecord record{1, 1, ProxyOptions(L"host", 80, L"U")};
    EXPECT_TRUE(record.Equals(ProxyOptionsRecord{1, 1, ProxyOptions(L"host", 80, L"U")}));
    EXPECT_FALSE(record.Equals(ProxyOptionsRecord{2, 1, ProxyOptions(L"host", 80, L"U")}));
    EXPECT_FALSE(record.Equals(ProxyOptionsRecord{1, 0, ProxyOptions(L"host", 80, L"U")}));
    EXPECT_FALSE(record == (ProxyOptionsRecord{1, 1, ProxyOptions(L"host", 80)}));
}

}  // namespace
