#include <gtest/gtest.h>

#include <string>

#include "Core/Settings/AccessControl/AccessControlTexts.h"
#include "Platform/Localization/StringTable.h"
#include "Support/CoreRuntime.h"

namespace {

class AccessControlTextsTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flshared::ResetAccessControlTextsForTests();
        flplatform::StringTable::ResetForTests();
        fltest::CoreRuntime::TearDown();
    }
};

TEST_F(AccessControlTextsTest, TypeNames) {
    const std::pair<uint32_t, const wchar_t*> rows[] = {
        {0, L"Full Access"},
        {3, L"Custom settings"},
        {4, L"Presentation"},
        {8, L"VPN confirm all"},
        {9, L"Undefined access control type"},
        {10, L"Deny access"},
        {11, L"Invalid access control type (out of range)"},
        {0xFFFFFFFFu, L"Invalid access control type (out of range)"},
    };
    for (const auto& [type, name] : rows) EXPECT_EQ(flshared::AccessControlTypeToString(type), name) << type;
}

TEST_F(AccessControlTextsTest, ValueNames) {
    const std::pair<std::optional<int32_t>, const wchar_t*> rows[] = {
        {std::nullopt, L"Not Supported"}, {0, L"Allowed"},
        {1, L"After confirmation"},       {2, L"Denied"},
        {3, L"Invalid access value"},     {-1, L"Invalid access value"},
    };
    for (const auto& [value, name] : rows) EXPECT_EQ(flshared::AccessValueToString(value), name);
}

TEST_F(AccessControlTextsTest, SubjectNames) {
    const std::pair<uint32_t, const wchar_t*> rows[] = {
        {0, L"File transfer access"},
        {7, L"Allow presenter handover"},
        {10, L"Change direction ask network only"},
        {13, L"Allow recording"},
        {14, L"Execute scripts"},
        {15, L"Invalid access control subject (out of range)"},
    };
    for (const auto& [subject, name] : rows)
        EXPECT_EQ(flshared::AccessControlSubjectToString(subject), name) << subject;
}

TEST_F(AccessControlTextsTest, UserInterfaceTextsAreTranslated) {
    flplatform::StringTable::SetEntryForTests("IDS_ACCESS_CONTROL_NOT_SUPPORTED", "nicht unterstützt");
    flplatform::StringTable::SetEntryForTests("IDS_ACCESS_FULLACCESS", "Vollzugriff");
    flplatform::StringTable::SetEntryForTests("IDS_ACCESS_CONFIRMALL", "Bestätigen");
    flplatform::StringTable::SetEntryForTests("IDS_ACCESS_DENYALL", "Verweigert");

    EXPECT_EQ(flshared::AccessValueToTextId(false, 0), L"nicht unterstützt");
    EXPECT_EQ(flshared::AccessValueToTextId(true, 0), L"Vollzugriff");
    EXPECT_EQ(flshared::AccessValueToTextId(true, 1), L"Bestätigen");
    EXPECT_EQ(flshared::AccessValueToTextId(true, 2), L"Verweigert");
    EXPECT_EQ(flshared::AccessValueToTextId(true, 3), L"Invalid access value");
    EXPECT_EQ(flshared::AccessControlTypeToText(10), L"Deny access");
    EXPECT_EQ(flshared::AccessControlSubjectToText(7), L"Allow presenter handover");
}

TEST_F(AccessControlTextsTest, TextsAreTakenOnceAndRebuiltOnRequest) {
    flplatform::StringTable::SetEntryForTests("IDS_ACCESS_DENYALL", "first");
    EXPECT_EQ(flshared::AccessValueToTextId(true, 2), L"first");

    flplatform::StringTable::SetEntryForTests("IDS_ACCESS_DENYALL", "second");
    EXPECT_EQ(flshared::AccessValueToTextId(true, 2), L"first");

    flshared::InitializeAccessControlTexts();
    EXPECT_EQ(flshared::AccessValueToTextId(true, 2), L"second");
}

}  // namespace
