#include <gtest/gtest.h>

#include <memory>

#include "MultiMedia/VoIP/VoIPInfraAdapterProvidedByGUI.h"

namespace {

using flapplication::AppSessionManager;
using flmultimedia::VoIPInfraAdapterProvidedByGUI;

// The adapter only holds its session manager weakly and never uses it here: a pointer that shares the
// ownership of a plain object (and is never dereferenced) stands in for one.
std::shared_ptr<AppSessionManager> MakeSessionManager() {
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<AppSessionManager>(owner, reinterpret_cast<AppSessionManager*>(owner.get()));
}

bool SameObject(const std::weak_ptr<AppSessionManager>& a, const std::weak_ptr<AppSessionManager>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

TEST(VoIPInfraAdapterProvidedByGUITest, KeepsTheWeakPointerAndMakesItsHolderFromIt) {
    auto sessionManager = MakeSessionManager();
    const std::weak_ptr<AppSessionManager> weak = sessionManager;
    const VoIPInfraAdapterProvidedByGUI adapter(weak);

    EXPECT_EQ(adapter.GetSessionManager(), sessionManager);
    ASSERT_NE(adapter.GetSessionAdapterHolder(), nullptr);
    EXPECT_TRUE(SameObject(adapter.GetSessionAdapterHolder()->GetSessionManager(), weak));

    // Weak: the adapter keeps nothing alive, and the holder still names the same (now gone) object.
    sessionManager.reset();
    EXPECT_EQ(adapter.GetSessionManager(), nullptr);
    EXPECT_TRUE(adapter.GetSessionAdapterHolder()->GetSessionManager().expired());
    EXPECT_TRUE(SameObject(adapter.GetSessionAdapterHolder()->GetSessionManager(), weak));
}

TEST(VoIPInfraAdapterProvidedByGUITest, AnEmptyPointerGivesAHolderOverNothing) {
    const VoIPInfraAdapterProvidedByGUI adapter{std::weak_ptr<AppSessionManager>()};
    ASSERT_NE(adapter.GetSessionAdapterHolder(), nullptr);
    EXPECT_TRUE(adapter.GetSessionAdapterHolder()->GetSessionManager().expired());
    EXPECT_EQ(adapter.GetSessionManager(), nullptr);
}

}  // namespace
