#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Application/Customization/Image.h"
#include "Support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using flapplication::Image;

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

TEST(ImageTest, HighResolutionSiblingKeepsFolderAndExtension) {
    EXPECT_EQ(Image::HighResolutionSiblingPath(L"/a/b/logo.png"), L"/a/b/logo@2x.png");
    EXPECT_EQ(Image::HighResolutionSiblingPath(L"/a/b.d/logo"), L"/a/b.d/logo@2x");
    EXPECT_EQ(Image::HighResolutionSiblingPath(L"logo.tar.png"), L"logo.tar@2x.png");
}

TEST(ImageTest, ImageAtPathTakesTheSiblingWhenItIsAFile) {
    fltest::TemporaryDirectory folder;
    const fs::path root(folder.Path());
    Touch(root / "logo.png");
    Touch(root / "logo@2x.png");
    Touch(root / "single.png");
    fs::create_directories(root / "folder@2x.png");
    Touch(root / "folder.png");

    const auto both = Image::ImageAtPath((root / "logo.png").wstring());
    ASSERT_TRUE(both);
    EXPECT_EQ(both->Representations(),
              (std::vector<std::wstring>{(root / "logo.png").wstring(), (root / "logo@2x.png").wstring()}));
    const auto single = Image::ImageAtPath((root / "single.png").wstring());
    ASSERT_TRUE(single);
    EXPECT_EQ(single->Representations().size(), 1u);
    const auto folderSibling = Image::ImageAtPath((root / "folder.png").wstring());
    ASSERT_TRUE(folderSibling);
    EXPECT_EQ(folderSibling->Representations().size(), 1u);

    EXPECT_FALSE(Image::ImageAtPath(std::nullopt));
    EXPECT_FALSE(Image::ImageAtPath(std::wstring()));
    EXPECT_FALSE(Image::ImageAtPath((root / "missing.png").wstring()));
    EXPECT_FALSE(Image::ImageAtPath((root / "folder@2x.png").wstring()));
}

}  // namespace
