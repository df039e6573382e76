#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Files/ExchangeRename.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::ExchangeRename;
namespace fs = std::filesystem;
using Outcome = ExchangeRename::Outcome;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void MakeFolder(const fs::path& folder, const std::string& marker) {
    fs::create_directories(folder);
    std::ofstream(folder / "marker") << marker;
}

TEST(ExchangeRenameTest, AnExistingTargetSwapsPlacesWithTheNewFolder) {
    fltest::TemporaryDirectory dir;
    const fs::path target = fs::path(dir.Path()) / "ID";
    const fs::path fresh = fs::path(dir.Path()) / ".ID.new.1";
    MakeFolder(target, "old");
    MakeFolder(fresh, "new");
    const auto result = ExchangeRename::Move(fresh, target);
    ASSERT_EQ(result.outcome, Outcome::Exchanged) << result.error;
    EXPECT_EQ(ReadText(target / "marker"), "new");
    EXPECT_EQ(ReadText(fresh / "marker"), "old");
}

TEST(ExchangeRenameTest, AMissingTargetIsCreatedByRenameAndNothingIsReplaced) {
    fltest::TemporaryDirectory dir;
    const fs::path target = fs::path(dir.Path()) / "ID";
    const fs::path fresh = fs::path(dir.Path()) / ".ID.new.1";
    MakeFolder(fresh, "new");
    ASSERT_EQ(ExchangeRename::Move(fresh, target).outcome, Outcome::Renamed);
    EXPECT_EQ(ReadText(target / "marker"), "new");
    EXPECT_FALSE(fs::exists(fresh));

    // A source that is missing fails and leaves the target alone.
    const auto missing = ExchangeRename::Move(fresh, target);
    EXPECT_EQ(missing.outcome, Outcome::Failed);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(ReadText(target / "marker"), "new");

    // Files swap as folders do.
    std::ofstream(fs::path(dir.Path()) / "a") << "A";
    std::ofstream(fs::path(dir.Path()) / "b") << "B";
    EXPECT_EQ(ExchangeRename::Move(fs::path(dir.Path()) / "a", fs::path(dir.Path()) / "b").outcome,
              Outcome::Exchanged);
    EXPECT_EQ(ReadText(fs::path(dir.Path()) / "b"), "A");
}

TEST(ExchangeRenameTest, TheSeamReportsUnsupportedAndChangesNothing) {
    fltest::TemporaryDirectory dir;
    const fs::path target = fs::path(dir.Path()) / "ID";
    const fs::path fresh = fs::path(dir.Path()) / ".ID.new.1";
    MakeFolder(target, "old");
    MakeFolder(fresh, "new");
    ExchangeRename::SetUnsupportedForTests(true);
    const auto result = ExchangeRename::Move(fresh, target);
    ExchangeRename::SetUnsupportedForTests(false);
    EXPECT_EQ(result.outcome, Outcome::Unsupported);
    EXPECT_EQ(ReadText(target / "marker"), "old");
    EXPECT_EQ(ReadText(fresh / "marker"), "new");
}

}  // namespace
