#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Core/Helper/Settings/Settings.h"
#include "Core/Settings/Holders/GlobalSettingsLock.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Support/CoreRuntime.h"

namespace {

using flshared::SettingsHolder;

class SettingsHolderTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        SettingsHolder::ResetForTests();
    }
    void TearDown() override {
        SettingsHolder::ResetForTests();
        CoreRuntime::TearDown();
    }

    static std::shared_ptr<flhelper::Settings> NewSettings() {
        return std::make_shared<flhelper::Settings>(L"HolderTestSettings", 0,
                                                    flhelper::Settings::ConverterList{},
                                                    flsettings::RegistryView::Default, nullptr, false);
    }
};

TEST_F(SettingsHolderTest, EmptyHolderRefusesANeverNullPointer) {
    EXPECT_TRUE(SettingsHolder::IsEmpty());
    EXPECT_EQ(SettingsHolder::Get(), nullptr);
    EXPECT_EQ(SettingsHolder::GetOwner(), nullptr);
    try {
        (void)SettingsHolder::GetChecked();
        FAIL() << "an empty holder gave a never-null pointer";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "nn_checked nullable is null");
    }
}

TEST_F(SettingsHolderTest, InstallReplaceAndReset) {
    const auto first = NewSettings();
    SettingsHolder::Set(first);
    EXPECT_EQ(SettingsHolder::Get(), first);
    EXPECT_EQ(SettingsHolder::GetChecked().get(), first.get());
    // Without an owner the settings own themselves.
    EXPECT_EQ(SettingsHolder::GetOwner(), std::static_pointer_cast<void>(first));

    const auto second = NewSettings();
    const auto owner = std::make_shared<std::string>("owner");
    SettingsHolder::Set(second, owner);
    EXPECT_EQ(SettingsHolder::Get(), second);
    EXPECT_EQ(SettingsHolder::GetOwner(), std::static_pointer_cast<void>(owner));

    // An empty settings pointer empties the pair, owner included.
    SettingsHolder::Set(nullptr, owner);
    EXPECT_TRUE(SettingsHolder::IsEmpty());
    EXPECT_EQ(SettingsHolder::GetOwner(), nullptr);

    SettingsHolder::Set(first);
    SettingsHolder::Reset();
    EXPECT_TRUE(SettingsHolder::IsEmpty());
    EXPECT_THROW((void)SettingsHolder::GetChecked(), std::logic_error);
}

TEST_F(SettingsHolderTest, CopiesOutliveTheHolder) {
    std::weak_ptr<flhelper::Settings> watch;
    std::shared_ptr<flsettings::ISettings> copy;
    {
        auto settings = NewSettings();
        watch = settings;
        SettingsHolder::Set(std::move(settings));
        copy = SettingsHolder::Get();
    }
    SettingsHolder::Reset();
    EXPECT_FALSE(watch.expired());
    copy.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(SettingsHolderTest, HolderSwapsRunUnderTheGlobalLockWhichIsRecursive) {
    // A reader holding the lock may install settings itself (the lock is taken again inside Set).
    std::lock_guard lock(flshared::GlobalSettingsLock());
    SettingsHolder::Set(NewSettings());
    EXPECT_FALSE(SettingsHolder::IsEmpty());
}

}  // namespace
