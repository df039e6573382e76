#include <gtest/gtest.h>

#include <memory>

#include "Core/Management/ClientBase/Bridging/SharedPointerContainer.h"
#include "Core/Management/ClientBase/Bridging/WeakPointerContainer.h"

namespace {

using flclientbase::SharedPointerContainer;
using flclientbase::WeakPointerContainer;

TEST(SharedPointerContainerTest, CopyKeepsTheObjectAliveAfterTheFirstIsReleased) {
    auto object = std::make_shared<int>(42);
    std::weak_ptr<int> watch = object;
    auto first = std::make_unique<SharedPointerContainer>(
        SharedPointerContainer::sharedPointerContainerWithSharedPointer(std::move(object)));
    SharedPointerContainer copy(*first);
    first.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(*std::static_pointer_cast<int>(copy.sharedPointer()), 42);
    copy.setSharedPointer(nullptr);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(SharedPointerContainer::sharedPointerContainer().sharedPointer(), nullptr);
}

TEST(WeakPointerContainerTest, AnswersEmptyOnceTheObjectIsGone) {
    auto object = std::make_shared<int>(1);
    auto container = WeakPointerContainer::weakPointerContainerWithWeakPointer(object);
    WeakPointerContainer copy(container);
    EXPECT_EQ(copy.weakPointer().lock(), object);
    object.reset();
    EXPECT_EQ(container.weakPointer().lock(), nullptr);
    EXPECT_EQ(copy.weakPointer().lock(), nullptr);
    EXPECT_TRUE(WeakPointerContainer::weakPointerContainer().weakPointer().expired());
}

}  // namespace
