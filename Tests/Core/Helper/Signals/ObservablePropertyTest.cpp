#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Helper/Signals/ObservableProperty.h"
#include "Core/Helper/Signals/ObservablePropertyAtomic.h"
#include "Core/Helper/Signals/ReadOnlyObservableProperty.h"

// The property kinds under short names of their own: a typed test's name carries its type's name, and the
// spelled-out string types would make it several lines long.
namespace propertykinds {
struct Int : flhelper::ObservableProperty<int> {
    using ObservableProperty::ObservableProperty;
};
struct AtomicInt : flhelper::ObservablePropertyAtomic<int> {
    using ObservablePropertyAtomic::ObservablePropertyAtomic;
};
struct Text : flhelper::ObservableProperty<std::wstring> {
    using ObservableProperty::ObservableProperty;
};
struct AtomicText : flhelper::ObservablePropertyAtomic<std::wstring> {
    using ObservablePropertyAtomic::ObservablePropertyAtomic;
};
}  // namespace propertykinds

namespace {

template <class T>
using Changes = std::vector<std::pair<T, T>>;

// The behaviour both property kinds share, run over both kinds and a number and a text type.
template <class Property>
class ObservablePropertyTest : public ::testing::Test {};

template <class T>
T Value(int n);
template <>
int Value<int>(int n) {
    return n;
}
template <>
std::wstring Value<std::wstring>(int n) {
    return L"value " + std::to_wstring(n);
}

using PropertyKinds = ::testing::Types<propertykinds::Int, propertykinds::AtomicInt, propertykinds::Text,
                                       propertykinds::AtomicText>;
TYPED_TEST_SUITE(ObservablePropertyTest, PropertyKinds);

TYPED_TEST(ObservablePropertyTest, NotifyNowCallsTheNewSlotOnceWithTheCurrentValue) {
    using T = decltype(std::declval<TypeParam>().Get());
    TypeParam property(Value<T>(5));
    Changes<T> seen;

    auto connection = property.Connect([&](const T& o, const T& n) { seen.emplace_back(o, n); }, true);
    EXPECT_EQ((Changes<T>{{Value<T>(5), Value<T>(5)}}), seen);

    auto silent = property.Connect([&](const T& o, const T& n) { seen.emplace_back(o, n); }, false);
    EXPECT_EQ(1u, seen.size());
}

TYPED_TEST(ObservablePropertyTest, SetNotifiesEverySlotInOrderAlsoWhenTheValueIsUnchanged) {
    using T = decltype(std::declval<TypeParam>().Get());
    TypeParam property(Value<T>(3));
    std::vector<std::string> order;
    Changes<T> seen;
    auto first = property.Connect(
        [&](const T& o, const T& n) {
            order.push_back("first");
            seen.emplace_back(o, n);
        },
        false);
    auto second = property.Connect(
        [&](const T& o, const T& n) {
            order.push_back("second");
            seen.emplace_back(o, n);
        },
        false);

    property.Set(Value<T>(3));
    EXPECT_EQ((Changes<T>{{Value<T>(3), Value<T>(3)}, {Value<T>(3), Value<T>(3)}}), seen);

    seen.clear();
    T moved = Value<T>(4);
    property.SetMove(std::move(moved));
    const T copied = Value<T>(6);
    property.Set(copied);

    EXPECT_EQ((Changes<T>{{Value<T>(3), Value<T>(4)},
                          {Value<T>(3), Value<T>(4)},
                          {Value<T>(4), Value<T>(6)},
                          {Value<T>(4), Value<T>(6)}}),
              seen);
    EXPECT_EQ((std::vector<std::string>{"first", "second", "first", "second", "first", "second"}), order);
    EXPECT_EQ(Value<T>(6), property.Get());
}

// The returned connection ends the subscription when it goes; release() keeps it going.
TYPED_TEST(ObservablePropertyTest, ConnectionEndsTheSubscriptionWhenDestroyed) {
    using T = decltype(std::declval<TypeParam>().Get());
    TypeParam property(Value<T>(1));
    int scopedCalls = 0;
    int releasedCalls = 0;
    {
        auto scoped = property.Connect([&](const T&, const T&) { ++scopedCalls; }, false);
        boost::signals2::scoped_connection moved(std::move(scoped));
        property.Set(Value<T>(2));
    }
    boost::signals2::connection plain =
        property.Connect([&](const T&, const T&) { ++releasedCalls; }, false).release();
    property.Set(Value<T>(3));

    EXPECT_EQ(1, scopedCalls);
    EXPECT_EQ(1, releasedCalls);
    EXPECT_TRUE(plain.connected());
}

// A slot that tracks an object is not called once the object is gone, not even for notify-now.
TYPED_TEST(ObservablePropertyTest, TrackedSlotStopsWithItsObject) {
    using T = decltype(std::declval<TypeParam>().Get());
    using Slot = typename flhelper::ReadOnlyObservableProperty<T>::Slot;
    TypeParam property(Value<T>(1));
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    const Slot slot = Slot([&](const T&, const T&) { ++calls; }).track_foreign(std::weak_ptr<int>(owner));

    auto alive = property.Connect(slot, true);
    property.Set(Value<T>(2));
    owner.reset();
    property.Set(Value<T>(3));
    auto late = property.Connect(slot, true);

    EXPECT_EQ(2, calls);
}

TYPED_TEST(ObservablePropertyTest, ReadSideSeesTheSameValueAndSignal) {
    using T = decltype(std::declval<TypeParam>().Get());
    TypeParam property(Value<T>(1));
    flhelper::ReadOnlyObservableProperty<T>& reader = property;
    Changes<T> seen;
    auto connection = reader.Connect([&](const T& o, const T& n) { seen.emplace_back(o, n); }, false);

    property.Set(Value<T>(2));

    EXPECT_EQ(Value<T>(2), reader.Get());
    EXPECT_EQ((Changes<T>{{Value<T>(1), Value<T>(2)}}), seen);
}

// Slots of the atomic property run outside its mutex: they may read and set the same property.
TEST(ObservablePropertyAtomicTest, SlotMaySetAndGetTheSamePropertyWithoutDeadlock) {
    flhelper::ObservablePropertyAtomic<int> property(0);
    Changes<int> seen;
    std::vector<int> read;
    auto connection = property.Connect(
        [&](const int& o, const int& n) {
            seen.emplace_back(o, n);
            read.push_back(property.Get());
            if (n == 1) property.Set(2);
        },
        false);

    property.Set(1);

    EXPECT_EQ((Changes<int>{{0, 1}, {1, 2}}), seen);
    EXPECT_EQ((std::vector<int>{1, 2}), read);
    EXPECT_EQ(2, property.Get());
}

TEST(ObservablePropertyAtomicTest, NotifyNowSlotMaySetTheProperty) {
    flhelper::ObservablePropertyAtomic<bool> property(false);
    int calls = 0;
    auto connection = property.Connect(
        [&](const bool&, const bool& n) {
            ++calls;
            if (!n) property.Set(true);
        },
        true);
    EXPECT_EQ(2, calls);
    EXPECT_TRUE(property.Get());
}

TEST(ObservablePropertyAtomicTest, DiffersTellsWhetherAValueDiffersFromTheStoredOne) {
    flhelper::ObservablePropertyAtomic<bool> flag(false);
    EXPECT_FALSE(flag.Differs(false));
    EXPECT_TRUE(flag.Differs(true));
    flag.Set(true);
    EXPECT_TRUE(flag.Differs(false));
    EXPECT_FALSE(flag.Differs(true));
}

TEST(ObservablePropertyAtomicTest, SetIfDifferentStoresAndNotifiesOnlyAChange) {
    flhelper::ObservablePropertyAtomic<int> property(5);
    std::vector<std::pair<int, int>> changes;
    const auto connection = property.Connect(
        [&](const int& before, const int& after) { changes.emplace_back(before, after); }, false);
    EXPECT_FALSE(property.SetIfDifferent(5));
    EXPECT_TRUE(property.SetIfDifferent(6));
    EXPECT_FALSE(property.SetIfDifferent(6));
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{5, 6}}));
    EXPECT_EQ(property.Get(), 6);
}

// Many threads store the same two values in turn: each real change is announced exactly once, so the
// announced changes alternate and never repeat a value.
TEST(ObservablePropertyAtomicTest, RacingSetIfDifferentAnnouncesEachChangeOnce) {
    flhelper::ObservablePropertyAtomic<int> property(0);
    std::mutex mutex;
    std::vector<std::pair<int, int>> changes;
    std::atomic<int> stored{0};
    const auto connection = property.Connect(
        [&](const int& before, const int& after) {
            std::lock_guard<std::mutex> lock(mutex);
            changes.emplace_back(before, after);
        },
        false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                if (property.SetIfDifferent(i % 2)) ++stored;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(changes.size(), static_cast<size_t>(stored.load()));
    for (const auto& [before, after] : changes) EXPECT_NE(before, after);
}

// A value whose assignment can be held open until a comparison starts, to see whether the comparison waits
// for the assignment (it does when both run under the property's mutex).
struct Probe {
    int value = 0;

    static inline std::atomic<bool> holdAssignment{false};
    static inline std::atomic<bool> assigning{false};
    static inline std::atomic<bool> comparedDuringAssignment{false};
    static inline std::mutex mutex;
    static inline std::condition_variable compared;
    static inline bool compareEntered = false;

    Probe() = default;
    explicit Probe(int v) : value(v) {}
    Probe(const Probe&) = default;
    Probe(Probe&&) = default;
    Probe& operator=(const Probe& other) { return Assign(other.value); }
    Probe& operator=(Probe&& other) { return Assign(other.value); }

    Probe& Assign(int v) {
        if (holdAssignment.load()) {
            assigning.store(true);
            std::unique_lock<std::mutex> lock(mutex);
            // Bounded: with the mutex in place no comparison can start until this returns.
            compared.wait_for(lock, std::chrono::milliseconds(300), [] { return compareEntered; });
            assigning.store(false);
        }
        value = v;
        return *this;
    }

    friend bool operator==(const Probe& x, const Probe& y) {
        if (assigning.load()) comparedDuringAssignment.store(true);
        {
            std::lock_guard<std::mutex> lock(mutex);
            compareEntered = true;
        }
        compared.notify_all();
        return x.value == y.value;
    }
};

TEST(ObservablePropertyAtomicTest, DiffersComparesUnderTheMutex) {
    Probe::compareEntered = false;
    Probe::comparedDuringAssignment.store(false);
    flhelper::ObservablePropertyAtomic<Probe> property(Probe(1));
    Probe::holdAssignment.store(true);
    std::thread writer([&] { property.Set(Probe(2)); });
    while (!Probe::assigning.load()) std::this_thread::yield();

    const bool differs = property.Differs(Probe(1));

    writer.join();
    Probe::holdAssignment.store(false);
    EXPECT_FALSE(Probe::comparedDuringAssignment.load());
    EXPECT_TRUE(differs);  // it saw the finished assignment
    EXPECT_FALSE(property.Differs(Probe(2)));
}

// Readers and writers on several threads. The two texts are too long for the small-string buffer and of
// different lengths, so replacing one by the other frees the old buffer: a read or comparison that were not
// under the mutex would see a torn value or touch freed memory (which the address sanitizer reports). Every
// Set also delivers exactly one notification.
TEST(ObservablePropertyAtomicTest, ConcurrentSetGetAndDiffers) {
    const std::wstring a(64, L'a');
    const std::wstring b(300, L'b');
    flhelper::ObservablePropertyAtomic<std::wstring> property(a);
    std::atomic<int> notifications{0};
    std::atomic<int> badPairs{0};
    auto connection = property.Connect(
        [&](const std::wstring& o, const std::wstring& n) {
            notifications.fetch_add(1);
            if ((o != a && o != b) || (n != a && n != b)) badPairs.fetch_add(1);
        },
        false);

    constexpr int kWriters = 2;
    constexpr int kSets = 500;
    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0};
    std::atomic<int> differing{0};
    std::thread reader([&] {
        while (!stop.load()) {
            const std::wstring value = property.Get();
            if (value != a && value != b) badReads.fetch_add(1);
            // Comparing with texts of both lengths reads the stored characters, whichever is stored.
            differing.fetch_add(property.Differs(a) ? 1 : 0);
            differing.fetch_add(property.Differs(b) ? 1 : 0);
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kSets; ++i) {
                if ((i + w) % 2 == 0) {
                    property.Set(a);
                } else {
                    std::wstring value = b;
                    property.Set(std::move(value));
                }
            }
        });
    }
    for (auto& writer : writers) writer.join();
    stop.store(true);
    reader.join();

    EXPECT_EQ(kWriters * kSets, notifications.load());
    EXPECT_EQ(0, badPairs.load());
    EXPECT_EQ(0, badReads.load());
}

}  // namespace
