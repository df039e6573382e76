#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Application/Shared/NameCache.h"

namespace {

using flshared::NameCache;

// A cache whose three lookups answer the texts given and record that they were asked.
class ScriptedNameCache : public NameCache {
public:
    ScriptedNameCache(std::wstring first, std::wstring second, std::wstring third)
        : m_answers{std::move(first), std::move(second), std::move(third)} {}

    std::wstring LookupName(uint32_t id) override { return Ask(0, id); }
    std::wstring LookupNameSecond(uint32_t id) override { return Ask(1, id); }
    std::wstring LookupNameThird(uint32_t id) override { return Ask(2, id); }

    std::vector<std::string> asked;

private:
    std::wstring Ask(int which, uint32_t id) {
        asked.push_back(std::to_string(which) + ":" + std::to_string(id));
        return m_answers[which];
    }
    std::wstring m_answers[3];
};

// Only the lookups without a base body.
class EmptyNameCache : public NameCache {
public:
    std::wstring LookupNameSecond(uint32_t) override { return {}; }
    std::wstring LookupNameThird(uint32_t) override { return {}; }
};

class NameCacheTest : public ::testing::Test {
protected:
    void TearDown() override { NameCache::SetInstanceForTests(nullptr); }
};

TEST(NameCacheLookup, TheFirstNonEmptyAnswerWinsAndIdZeroAsksNothing) {
    struct Case {
        const char* name;
        const wchar_t* answers[3];
        uint32_t id;
        std::wstring expected;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"first", {L"Ann", L"Bob", L"Cy"}, 5, L"Ann", {"0:5"}},
        {"second", {L"", L"Bob", L"Cy"}, 5, L"Bob", {"0:5", "1:5"}},
        {"third", {L"", L"", L"Cy"}, 5, L"Cy", {"0:5", "1:5", "2:5"}},
        {"none", {L"", L"", L""}, 5, L"", {"0:5", "1:5", "2:5"}},
        {"id zero", {L"Ann", L"Bob", L"Cy"}, 0, L"", {}},
    };
    for (const Case& item : cases) {
        auto cache = std::make_shared<ScriptedNameCache>(item.answers[0], item.answers[1], item.answers[2]);
        EXPECT_EQ(item.expected, NameCache::GetOrQueryName(cache, item.id)) << item.name;
        EXPECT_EQ(item.asked, cache->asked) << item.name;
    }
    EXPECT_EQ(L"", NameCache::GetOrQueryName(nullptr, 5));
}

TEST_F(NameCacheTest, TheProcessWideCacheIsInstalledOnceAndEmptyWithoutOne) {
    EXPECT_EQ(nullptr, NameCache::GetInstance());
    EXPECT_FALSE(NameCache::InstallIfNone([] { return std::shared_ptr<NameCache>(); }));
    EXPECT_EQ(nullptr, NameCache::GetInstance());

    auto first = std::make_shared<EmptyNameCache>();
    EXPECT_TRUE(NameCache::InstallIfNone([&first] { return first; }));
    bool madeAgain = false;
    EXPECT_FALSE(NameCache::InstallIfNone([&madeAgain] {
        madeAgain = true;
        return std::make_shared<EmptyNameCache>();
    }));
    EXPECT_FALSE(madeAgain);
    EXPECT_EQ(first, NameCache::GetInstance());

    // The base's operations do nothing and know no name.
    EXPECT_EQ(L"", first->LookupName(3));
    first->OnParticipantAdded(3);
    first->ReceivedPush(flhelper::BCommand(63, 1));
    first->ReceivedQuery(flhelper::BCommand(62, 1));
}

}  // namespace
