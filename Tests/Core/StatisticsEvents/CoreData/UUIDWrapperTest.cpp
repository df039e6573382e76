#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "Core/StatisticsEvents/CoreData/UUIDWrapper.h"

namespace {

using flclientstatistics::UUIDWrapper;

TEST(StatisticsUuidTest, EachWrapperStartsWithItsOwnRandomUuid) {
    const UUIDWrapper first;
    const UUIDWrapper second;
    EXPECT_FALSE(first.GetUUID().is_nil());
    EXPECT_NE(first.GetUUID(), second.GetUUID());
    EXPECT_EQ(first.GetUUID(), first.GetUUID());
}

TEST(StatisticsUuidTest, RenewalReplacesTheUuidForEveryReader) {
    UUIDWrapper wrapper;
    const flclientstatistics::IUUIDReader& reader = wrapper;
    flclientstatistics::IUUIDWriter& writer = wrapper;
    const boost::uuids::uuid before = reader.GetUUID();
    const boost::uuids::uuid renewed = writer.RenewUUID();
    EXPECT_NE(renewed, before);
    EXPECT_EQ(reader.GetUUID(), renewed);
}

TEST(StatisticsUuidTest, ReadsDuringRenewalsSeeOnlyWholeUuids) {
    UUIDWrapper wrapper;
    std::set<boost::uuids::uuid> issued = {wrapper.GetUUID()};
    std::vector<boost::uuids::uuid> seen;
    std::atomic<bool> done{false};
    std::thread readerThread([&] {
        while (!done) seen.push_back(wrapper.GetUUID());
    });
    for (int i = 0; i < 200; ++i) issued.insert(wrapper.RenewUUID());
    done = true;
    readerThread.join();
    for (const boost::uuids::uuid& uuid : seen) EXPECT_EQ(issued.count(uuid), 1u);
}

}  // namespace
