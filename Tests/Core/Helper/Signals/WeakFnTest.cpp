#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Helper/Signals/ObservableProperty.h"
#include "Core/Helper/Signals/WeakFn.h"

namespace {

class Model {
public:
    void Record(const std::string& text) { calls.push_back(text); }
    void RecordPair(int a, int b) { calls.push_back(std::to_string(a) + "," + std::to_string(b)); }
    void Refresh() { calls.push_back("refresh"); }
    int Twice(int v) const { return 2 * v; }
    bool IsReady() const { return true; }

    std::vector<std::string> calls;
};

TEST(WeakFnTest, MemberCallReachesALivingObjectWithStoredArgumentsFirst) {
    auto model = std::make_shared<Model>();
    auto call = flstd::weak_fn(&Model::RecordPair, model, 1);

    call(2);

    EXPECT_EQ((std::vector<std::string>{"1,2"}), model->calls);
}

TEST(WeakFnTest, CallsOnADestroyedObjectDoNothingOrGiveThePolicyValue) {
    auto model = std::make_shared<Model>();
    const std::weak_ptr<Model> weak = model;
    auto record = flstd::weak_fn(&Model::Record, weak);
    auto twice = flstd::weak_fn_or(-1, &Model::Twice, weak);
    auto twiceOrDefault = flstd::weak_fn_or_default<int>(&Model::Twice, weak);
    auto ready = flstd::weak_fn_or(false, &Model::IsReady, weak);

    record("alive");
    EXPECT_EQ(8, twice(4));
    EXPECT_EQ(8, twiceOrDefault(4));
    EXPECT_TRUE(ready());
    EXPECT_EQ(1u, model->calls.size());

    model.reset();

    record("gone");  // no effect, no crash
    EXPECT_EQ(-1, twice(4));
    EXPECT_EQ(0, twiceOrDefault(4));
    EXPECT_FALSE(ready());
}

TEST(WeakFnTest, FunctionObjectRunsOnlyWhileTheOwnerExists) {
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    auto call = flstd::weak_fn([&](int add) { calls += add; }, owner);

    call(3);
    owner.reset();
    call(4);

    EXPECT_EQ(3, calls);
}

// The object is held for the whole call: a target that drops the last outside owner can still use it, and
// the object dies only when the call is over.
TEST(WeakFnTest, StrongReferenceIsHeldDuringTheCall) {
    struct Self {
        std::shared_ptr<Self>* owner = nullptr;
        bool* destroyed = nullptr;
        std::string text = "still here";
        ~Self() { *destroyed = true; }
        std::string DropOwnerAndRead() {
            owner->reset();
            return text;
        }
    };
    bool destroyed = false;
    auto self = std::make_shared<Self>();
    self->owner = &self;
    self->destroyed = &destroyed;

    auto call = flstd::weak_fn_or(std::string(), &Self::DropOwnerAndRead, self);

    EXPECT_EQ("still here", call());
    EXPECT_TRUE(destroyed);
    EXPECT_EQ("", call());
}

// Connected to a signal whose arguments the handler does not take, the weak function calls it with the
// stored arguments alone; placeholders pick the signal's arguments by position.
TEST(WeakFnTest, SignalArgumentsAreIgnoredOrPickedByPlaceholders) {
    using namespace std::placeholders;
    auto model = std::make_shared<Model>();
    flhelper::ObservableProperty<int> property(1);

    auto refresh = property.Connect(flstd::weak_fn(&Model::Refresh, model), false);
    auto stored = property.Connect(flstd::weak_fn(&Model::Record, model, "stored only"), false);
    property.Set(2);
    EXPECT_EQ((std::vector<std::string>{"refresh", "stored only"}), model->calls);
    model->calls.clear();
    refresh.disconnect();
    stored.disconnect();

    auto swapped = property.Connect(flstd::weak_fn(&Model::RecordPair, model, _2, _1), false);
    auto onlyNew =
        property.Connect(flstd::weak_fn(&Model::RecordPair, model, 0, boost::placeholders::_2), false);
    property.Set(3);

    EXPECT_EQ((std::vector<std::string>{"3,2", "0,3"}), model->calls);
}

TEST(WeakFnTest, AsSignalSlotItStopsWithItsObject) {
    auto model = std::make_shared<Model>();
    flstd::DirectSignal<void(int, int)> signal;
    auto connection = signal.Connect(flstd::weak_fn(&Model::RecordPair, model));

    signal.Emit(4, 5);
    const std::vector<std::string> seen = model->calls;
    model.reset();
    signal.Emit(6, 7);

    EXPECT_EQ((std::vector<std::string>{"4,5"}), seen);
}

}  // namespace
