#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "Core/Helper/Std/nn.h"

namespace {

struct Base {
    virtual ~Base() = default;
    virtual int Value() const { return 1; }
};

struct Derived : Base {
    explicit Derived(int value) : m_value(value) {}
    int Value() const override { return m_value; }
    int m_value;
};

template <typename Callable>
std::string LogicErrorText(Callable callable) {
    try {
        callable();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "no exception";
}

TEST(NnTest, NullSharedOrUniquePointerIsRefused) {
    EXPECT_EQ(LogicErrorText([] { flstd::nn<std::shared_ptr<int>> wrapped{std::shared_ptr<int>()}; }),
              "nn_checked nullable is null");
    EXPECT_EQ(LogicErrorText([] { flstd::nn<std::unique_ptr<int>> wrapped{std::unique_ptr<int>()}; }),
              "nn_checked nullable is null");
    EXPECT_EQ(LogicErrorText([] { (void)flstd::nn_checked(std::shared_ptr<Base>()); }),
              "nn_checked nullable is null");
    EXPECT_EQ(LogicErrorText([] { (void)flstd::nn_checked(std::unique_ptr<Base>()); }),
              "nn_checked nullable is null");
}

TEST(NnTest, SharedWrapperSharesAndConvertsBack) {
    flstd::nn<std::shared_ptr<Derived>> derived = flstd::nn_make_shared<Derived>(7);
    EXPECT_EQ(derived->Value(), 7);
    EXPECT_EQ((*derived).m_value, 7);

    flstd::nn<std::shared_ptr<Base>> base = derived;  // derived to base keeps the object
    EXPECT_EQ(base.get(), static_cast<Base*>(derived.get()));
    EXPECT_EQ(base->Value(), 7);
    EXPECT_EQ(derived.as_nullable().use_count(), 2);

    std::shared_ptr<Derived> plain = derived;
    std::shared_ptr<Base> plainBase = derived;
    EXPECT_EQ(plain.get(), derived.get());
    EXPECT_EQ(plainBase.get(), base.get());
    EXPECT_EQ(plain.use_count(), 4);
    EXPECT_TRUE(base == derived);
    EXPECT_TRUE(derived == plain);
}

TEST(NnTest, UniqueWrapperMovesOwnership) {
    flstd::nn<std::unique_ptr<Base>> base = flstd::nn_checked(std::make_unique<Derived>(3));
    EXPECT_EQ(base->Value(), 3);
    Base* const raw = base.get();

    flstd::nn<std::unique_ptr<Base>> moved = std::move(base);
    EXPECT_EQ(moved.get(), raw);

    std::unique_ptr<Base> released = std::move(moved);
    EXPECT_EQ(released.get(), raw);

    flstd::nn<std::unique_ptr<Base>> fromDerived = flstd::nn_make_unique<Derived>(9);
    EXPECT_EQ(fromDerived->Value(), 9);
}

TEST(NnTest, OrdersAndHashesByAddress) {
    auto first = flstd::nn_make_shared<int>(1);
    auto second = flstd::nn_make_shared<int>(2);
    std::set<flstd::nn<std::shared_ptr<int>>> ordered{first, second, first};
    std::unordered_set<flstd::nn<std::shared_ptr<int>>> hashed{first, second, first};
    EXPECT_EQ(ordered.size(), 2u);
    EXPECT_EQ(hashed.size(), 2u);
    EXPECT_EQ(hashed.count(first), 1u);
}

}  // namespace
