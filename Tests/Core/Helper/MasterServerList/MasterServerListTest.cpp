#include <gtest/gtest.h>
#include <netdb.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MasterServerList/MasterServerList.h"
#include "Platform/System/HostResolver.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::MasterServerList;
using flplatform::HostResolver;

std::wstring MasterName(int number) { return L"master" + std::to_wstring(number) + L".example.test"; }
std::string MasterNameUtf8(int number) { return "master" + std::to_string(number) + ".example.test"; }

// Answers names from a table (an unknown name fails) and remembers what was asked.
class MasterServerListTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        HostResolver::SetResolverForTests([this](const std::string& host, std::string& address, int& error) {
            std::function<void()> during;
            {
                std::lock_guard lock(m_mutex);
                m_asked.push_back(host);
                during = m_duringLookUp;
                const auto it = m_addresses.find(host);
                if (it == m_addresses.end()) {
                    error = EAI_NONAME;
                    return false;
                }
                address = it->second;
            }
            if (during) during();
            return true;
        });
    }
    void TearDown() override {
        HostResolver::SetResolverForTests({});
        CoreRuntime::TearDown();
    }

    void Answer(const std::string& host, const std::string& address) {
        std::lock_guard lock(m_mutex);
        m_addresses[host] = address;
    }
    // Every master name resolves to its own address 192.0.2.<number>.
    void AnswerEveryNameApart() {
        for (int n = 1; n <= MasterServerList::EntryCount; ++n)
            Answer(MasterNameUtf8(n), "192.0.2." + std::to_string(n));
    }
    void AnswerEveryName(const std::string& address) {
        for (int n = 1; n <= MasterServerList::EntryCount; ++n) Answer(MasterNameUtf8(n), address);
    }
    void ForgetAnswers() {
        std::lock_guard lock(m_mutex);
        m_addresses.clear();
    }
    void DuringLookUp(std::function<void()> action) {
        std::lock_guard lock(m_mutex);
        m_duringLookUp = std::move(action);
    }
    std::vector<std::string> Asked() {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }
    void ClearAsked() {
        std::lock_guard lock(m_mutex);
        m_asked.clear();
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_addresses;
    std::vector<std::string> m_asked;
    std::function<void()> m_duringLookUp;
};

TEST_F(MasterServerListTest, BuildNumbersTheFirstLabelOfTheBase) {
    EXPECT_EQ(MasterServerList::GetBaseHostName(), L"master.example.test");
    MasterServerList::Build();
    for (int32_t i = 0; i < MasterServerList::EntryCount; ++i) {
        const auto entry = MasterServerList::GetEntry(i);
        EXPECT_EQ(entry.name, MasterName(i + 1));
        EXPECT_EQ(entry.address, L"");
        EXPECT_FALSE(entry.failed);
    }
    EXPECT_EQ(MasterServerList::GetCurrentIndex(), MasterServerList::NoIndex);
    EXPECT_THROW(MasterServerList::GetEntry(-1), std::out_of_range);
    EXPECT_THROW(MasterServerList::GetEntry(16), std::out_of_range);
}

TEST_F(MasterServerListTest, TheHintChoosesTheEntryOnceAndLaterHintsKeepIt) {
    EXPECT_EQ(MasterServerList::GetServerName(0x23, L"", false), L"master4.example.test");
    EXPECT_EQ(MasterServerList::GetCurrentIndex(), 3);
    EXPECT_EQ(MasterServerList::GetServerName(0x05, L"", false), L"master4.example.test");
    // Forcing the list ignores the explicit name and still keeps the entry.
    EXPECT_EQ(MasterServerList::GetServerName(0x07, L"gateway.example.test", true), L"master4.example.test");
    EXPECT_EQ(MasterServerList::GetCurrentIndex(), 3);
}

TEST_F(MasterServerListTest, TheLowFourBitsOfTheHintNameTheEntry) {
    const struct {
        uint32_t hint;
        int32_t index;
    } cases[] = {{0x23, 3}, {0x10, 0}, {0x0F, 15}, {0xFFFFFFFF, 15}, {0x01, 1}};
    for (const auto& c : cases) {
        MasterServerList::ResetForTests();
        EXPECT_EQ(MasterServerList::GetServerName(c.hint, L"", false), MasterName(c.index + 1)) << c.hint;
        EXPECT_EQ(MasterServerList::GetCurrentIndex(), c.index) << c.hint;
    }
}

TEST_F(MasterServerListTest, HintZeroChoosesSomeEntryAndKeepsIt) {
    const std::wstring name = MasterServerList::GetServerName(0, L"", false);
    const int32_t index = MasterServerList::GetCurrentIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, MasterServerList::EntryCount);
    EXPECT_EQ(name, MasterName(index + 1));
    EXPECT_EQ(MasterServerList::GetServerName(0, L"", false), name);
}

TEST_F(MasterServerListTest, AnExplicitNameComesBackUnchangedAndLeavesTheIndexAlone) {
    EXPECT_EQ(MasterServerList::GetServerName(0x23, L"gateway.example.test", false), L"gateway.example.test");
    EXPECT_EQ(MasterServerList::GetCurrentIndex(), MasterServerList::NoIndex);
    // Still unchosen: the next hinted call picks by its own hint.
    EXPECT_EQ(MasterServerList::GetServerName(0x27, L"", false), L"master8.example.test");
    EXPECT_EQ(MasterServerList::GetServerName(0x23, L"gateway.example.test", false), L"gateway.example.test");
    EXPECT_EQ(MasterServerList::GetCurrentIndex(), 7);
}

TEST_F(MasterServerListTest, ABaseHostNameNeedsThreeNonEmptyLabels) {
    fltest::LogCapture log;
    for (const std::wstring refused :
         {L"example.test", L"master", L"", L"a..test", L".example.test", L"master.example.test."}) {
        EXPECT_FALSE(MasterServerList::SetBaseHostName(refused)) << refused;
        EXPECT_TRUE(log.Contains(LogLevelError, L"MasterServerList::SetBaseHostName: " + refused +
                                                    L" is no DNS name of at least three labels"))
            << refused;
        EXPECT_EQ(MasterServerList::GetBaseHostName(), L"master.example.test");
    }

    // Names of more than three labels keep every label after the numbered one.
    EXPECT_TRUE(MasterServerList::SetBaseHostName(L"relay.eu.example.org"));
    EXPECT_EQ(MasterServerList::GetServerName(0x21, L"", false), L"relay2.eu.example.org");
    EXPECT_EQ(MasterServerList::GetEntry(15).name, L"relay16.eu.example.org");

    // Once built, the list keeps its names.
    EXPECT_FALSE(MasterServerList::SetBaseHostName(L"other.example.org"));
    EXPECT_TRUE(log.Contains(LogLevelError, L"MasterServerList::SetBaseHostName: the list is already built"));
    EXPECT_EQ(MasterServerList::GetBaseHostName(), L"relay.eu.example.org");
    EXPECT_EQ(MasterServerList::GetEntry(0).name, L"relay1.eu.example.org");

    // The test reset goes back to the default base and an unbuilt list.
    MasterServerList::ResetForTests();
    EXPECT_EQ(MasterServerList::GetBaseHostName(), L"master.example.test");
    EXPECT_EQ(MasterServerList::GetEntry(0).name, L"");
    EXPECT_EQ(MasterServerList::GetServerName(0x21, L"", false), L"master2.example.test");
}

TEST_F(MasterServerListTest, OneFailureWhereEveryNameLeadsToOneServerStartsTheListAfresh) {
    AnswerEveryName("192.0.2.10");
    ASSERT_EQ(MasterServerList::GetServerName(0x23, L"", false), L"master4.example.test");
    fltest::LogCapture log;

    MasterServerList::ReportConnectFailed();

    EXPECT_TRUE(
        log.Contains(LogLevelCritical, L"Connect to Master master4.example.test / 192.0.2.10 failed!"));
    // Every name was resolved, so every entry was found to lead to the failing server ...
    const auto asked = Asked();
    const std::set<std::string> askedNames(asked.begin(), asked.end());
    for (int n = 1; n <= MasterServerList::EntryCount; ++n)
        EXPECT_EQ(askedNames.count(MasterNameUtf8(n)), 1u) << n;
    // ... and with none left the marks and addresses are cleared and no entry is current.
    EXPECT_EQ(MasterServerList::GetCurrentIndex(), MasterServerList::NoIndex);
    for (int32_t i = 0; i < MasterServerList::EntryCount; ++i) {
        const auto entry = MasterServerList::GetEntry(i);
        EXPECT_FALSE(entry.failed) << i;
        EXPECT_EQ(entry.address, L"") << i;
    }
    EXPECT_EQ(MasterServerList::GetServerName(0x25, L"", false), L"master6.example.test");
}

TEST_F(MasterServerListTest, AFailureMarksOnlyTheEntriesOfTheFailingServer) {
    AnswerEveryNameApart();
    Answer(MasterNameUtf8(12), "192.0.2.4");  // entry 11 is a second name of the failing server
    ASSERT_EQ(MasterServerList::GetServerName(0x23, L"", false), L"master4.example.test");
    fltest::LogCapture log;

    MasterServerList::ReportConnectFailed();

    EXPECT_TRUE(
        log.Contains(LogLevelCritical, L"Connect to Master master4.example.test / 192.0.2.4 failed!"));
    for (int32_t i = 0; i < MasterServerList::EntryCount; ++i) {
        const auto entry = MasterServerList::GetEntry(i);
        EXPECT_EQ(entry.failed, i == 3 || i == 11) << i;
        EXPECT_EQ(entry.address, i == 11 ? L"192.0.2.4" : L"192.0.2." + std::to_wstring(i + 1)) << i;
    }
    const int32_t next = MasterServerList::GetCurrentIndex();
    ASSERT_GE(next, 0);
    EXPECT_NE(next, 3);
    EXPECT_NE(next, 11);
    EXPECT_EQ(MasterServerList::GetServerName(0x23, L"", false), MasterName(next + 1));

    // A second failure resolves only the new current name: the others are known.
    ClearAsked();
    MasterServerList::ReportConnectFailed();
    EXPECT_EQ(Asked(), std::vector<std::string>{MasterNameUtf8(next + 1)});
    EXPECT_TRUE(MasterServerList::GetEntry(next).failed);
    EXPECT_TRUE(MasterServerList::GetEntry(3).failed);
}

TEST_F(MasterServerListTest, AnUnresolvableCurrentNameMarksOnlyThatEntry) {
    AnswerEveryNameApart();
    ForgetAnswers();
    Answer(MasterNameUtf8(1), "192.0.2.1");
    ASSERT_EQ(MasterServerList::GetServerName(0x23, L"", false), L"master4.example.test");
    fltest::LogCapture log;

    MasterServerList::ReportConnectFailed();

    EXPECT_TRUE(log.Contains(LogLevelCritical, L"Connect to Master master4.example.test /  failed!"));
    EXPECT_EQ(Asked(), std::vector<std::string>{"master4.example.test"});
    for (int32_t i = 0; i < MasterServerList::EntryCount; ++i) {
        const auto entry = MasterServerList::GetEntry(i);
        EXPECT_EQ(entry.failed, i == 3) << i;
        EXPECT_EQ(entry.address, L"") << i;
    }
    EXPECT_NE(MasterServerList::GetCurrentIndex(), 3);
    EXPECT_NE(MasterServerList::GetCurrentIndex(), MasterServerList::NoIndex);
}

TEST_F(MasterServerListTest, AFailureBeforeAnyChoiceChoosesAnEntryWithoutResolving) {
    AnswerEveryNameApart();
    fltest::LogCapture log;
    MasterServerList::ReportConnectFailed();
    const int32_t index = MasterServerList::GetCurrentIndex();
    EXPECT_GE(index, 0);
    EXPECT_LT(index, MasterServerList::EntryCount);
    EXPECT_TRUE(Asked().empty());
    EXPECT_FALSE(log.Contains(L"Connect to Master"));
    EXPECT_EQ(MasterServerList::GetServerName(0x23, L"", false), MasterName(index + 1));
}

// Whatever start the random draw gives, the one healthy entry is found, also when it lies just before the
// start. Each healthy entry is tried with its successor current, many times, so every start is drawn.
TEST_F(MasterServerListTest, TheOnlyHealthyEntryBecomesCurrentWhereverTheSearchStarts) {
    for (int32_t healthy = 0; healthy < MasterServerList::EntryCount; ++healthy) {
        ForgetAnswers();
        AnswerEveryName("192.0.2.1");
        Answer(MasterNameUtf8(healthy + 1), "192.0.2.99");
        const int32_t current = (healthy + 1) % MasterServerList::EntryCount;
        for (int round = 0; round < 16; ++round) {
            MasterServerList::ResetForTests();
            ASSERT_EQ(MasterServerList::GetServerName(0x10 | static_cast<uint32_t>(current), L"", false),
                      MasterName(current + 1));
            MasterServerList::ReportConnectFailed();
            ASSERT_EQ(MasterServerList::GetCurrentIndex(), healthy)
                << "healthy " << healthy << " round " << round;
            for (int32_t i = 0; i < MasterServerList::EntryCount; ++i) {
                ASSERT_EQ(MasterServerList::GetEntry(i).failed, i != healthy) << i;
            }
        }
    }
}

TEST_F(MasterServerListTest, NamesAreResolvedWithoutEntryLocksHeld) {
    AnswerEveryNameApart();
    ASSERT_EQ(MasterServerList::GetServerName(0x23, L"", false), L"master4.example.test");
    std::vector<std::wstring> seen;
    // A resolver that asks the list again would wait for ever if an entry lock were held around it.
    DuringLookUp([&seen] {
        seen.push_back(MasterServerList::GetServerName(0, L"", true));
        seen.push_back(MasterServerList::GetEntry(3).name);
    });
    MasterServerList::ReportConnectFailed();
    DuringLookUp({});
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], L"master4.example.test");
    EXPECT_TRUE(MasterServerList::GetEntry(3).failed);
}

TEST_F(MasterServerListTest, ConcurrentCallersAlwaysGetAListedName) {
    AnswerEveryNameApart();
    std::set<std::wstring> names;
    for (int n = 1; n <= MasterServerList::EntryCount; ++n) names.insert(MasterName(n));
    std::vector<std::thread> threads;
    std::mutex failuresMutex;
    std::vector<std::wstring> unexpected;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                const std::wstring name =
                    MasterServerList::GetServerName(static_cast<uint32_t>(t), L"", true);
                if (names.count(name) == 0) {
                    std::lock_guard lock(failuresMutex);
                    unexpected.push_back(name);
                }
                if (i % 5 == t) MasterServerList::ReportConnectFailed();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(unexpected.empty());
    const int32_t index = MasterServerList::GetCurrentIndex();
    EXPECT_GE(index, MasterServerList::NoIndex);
    EXPECT_LT(index, MasterServerList::EntryCount);
}

}  // namespace
