#include <gtest/gtest.h>

#include <memory>

#include "Application/UIFactories/WidgetsDependency/WidgetsDependency.h"

namespace {

// Distinct stand-ins for the eight entries; only their identity matters here.
template <class T>
std::shared_ptr<T> Token(const std::shared_ptr<int>& owner, int index) {
    // Aliasing pointers into one owner: never dereferenced, only compared.
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get() + index));
}

TEST(WidgetsDependencyTest, GettersAnswerTheirOwnEntryAlthoughTheOptionalOnesAreDeclaredOutOfOrder) {
    auto storage = std::shared_ptr<int>(new int[8](), [](int* p) { delete[] p; });
    const auto backendRoot = Token<flmodellocator::IBackendRoot>(storage, 0);
    const auto creativeBackend = Token<flcreativesystem::ICreativeBackend>(storage, 1);
    const auto dispatcher = Token<flclientbase::IDispatcher>(storage, 2);
    const auto settings = Token<flsettings::ISettings>(storage, 3);
    const auto cache = Token<flguibackend::AccountPictureCache::IAccountPictureCache>(storage, 4);
    const auto first = Token<fluimodels::IParticipantActions>(storage, 5);
    const auto second = Token<void>(storage, 6);
    const auto third = Token<void>(storage, 7);

    const fluimodels::WidgetsDependency dependency(backendRoot, creativeBackend, dispatcher, settings, cache,
                                                   first, second, third);
    const fluimodels::IWidgetsDependency& widgets = dependency;

    EXPECT_EQ(widgets.GetBackendRoot(), backendRoot);
    EXPECT_EQ(widgets.GetFrontendDispatcher(), dispatcher);
    EXPECT_EQ(widgets.GetSettings(), settings);
    EXPECT_EQ(widgets.GetAccountPictureCache(), cache);
    EXPECT_EQ(widgets.GetParticipantActions(), first);
    EXPECT_EQ(widgets.GetThirdOptionalDependency(), third);
    EXPECT_EQ(widgets.GetSecondOptionalDependency(), second);
    EXPECT_EQ(widgets.GetCreativeBackend(), creativeBackend);
}

}  // namespace
