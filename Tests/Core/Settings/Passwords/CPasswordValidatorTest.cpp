#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Passwords/CPasswordValidator.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientbase::CPasswordValidator;

class CPasswordValidatorTest : public fltest::CoreRuntime {};

TEST_F(CPasswordValidatorTest, DecidesTheResultAndMinimumLength) {
    struct Row {
        const wchar_t* password;
        const wchar_t* confirmation;
        bool strict;
        uint32_t edition;
        int32_t result;
        uint32_t minimumLength;
    };
    const std::vector<Row> rows = {
        // The placeholder keeps the stored password, whatever the confirmation says.
        {L"**********", L"other", true, 10, CPasswordValidator::Unchanged, 6},
        {L"*********", L"*********", false, 10, CPasswordValidator::Valid, 4},
        {L"", L"", true, 10, CPasswordValidator::Empty, 4},
        {L"", L"abcd", false, 10, CPasswordValidator::Empty, 4},
        {L"abc", L"abc", false, 10, CPasswordValidator::TooShort, 4},
        {L"abcd", L"abce", false, 10, CPasswordValidator::ConfirmationDiffers, 4},
        {L"abcd", L"ABCD", false, 10, CPasswordValidator::ConfirmationDiffers, 4},
        {L"abcd", L"abcd", false, 10, CPasswordValidator::Valid, 4},
        // Strict means 6 outside the host editions (also in editions 10 and 11).
        {L"abcd", L"abcd", true, 10, CPasswordValidator::TooShort, 6},
        {L"abcde", L"abcde", true, 11, CPasswordValidator::TooShort, 6},
        {L"abcdef", L"abcdef", true, 10, CPasswordValidator::Valid, 6},
        {L"abcdef", L"abcdeg", true, 10, CPasswordValidator::ConfirmationDiffers, 6},
        // A host edition asks 4 even when strict.
        {L"abcd", L"abcd", true, 4, CPasswordValidator::Valid, 4},
    };
    for (const Row& row : rows) {
        flversion::SetEditionId(row.edition);
        const CPasswordValidator validator(row.password, row.confirmation, row.strict, nullptr);
        EXPECT_EQ(validator.GetResult(), row.result) << "password '" << row.password << "'";
        EXPECT_EQ(validator.GetMinimumLength(), row.minimumLength) << "password '" << row.password << "'";
        EXPECT_EQ(validator.IsValid(),
                  row.result == CPasswordValidator::Valid || row.result == CPasswordValidator::Unchanged);
    }
}

TEST_F(CPasswordValidatorTest, PlaceholderIsTenAsterisks) {
    EXPECT_EQ(CPasswordValidator::GetUnchangedPlaceholder(), L"**********");
}

}  // namespace
