#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Sinks/HttpFileWriter.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhttp::HttpFileWriter;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HttpFileWriterTest : public fltest::CoreRuntime {
protected:
    std::string PathOf(const std::string& name) const { return Home() + "/" + name; }
};

TEST_F(HttpFileWriterTest, WritesTruncatesAndKeepsTheFileOnSuccess) {
    const std::string path = PathOf("download.bin");
    {
        std::ofstream old(path);
        old << "old content that must go";
    }
    const auto writer = std::make_shared<HttpFileWriter>(path);
    ASSERT_TRUE(writer->IsGood());
    const std::string bytes("ab\0c", 4);
    EXPECT_TRUE(writer->Write(bytes.data(), bytes.size()));
    EXPECT_TRUE(writer->Write("de", 2));
    EXPECT_TRUE(writer->Finish(true));
    EXPECT_FALSE(writer->IsGood());
    EXPECT_EQ(ReadFile(path), bytes + "de");
    // A closed writer takes nothing more, silently.
    EXPECT_FALSE(writer->Write("x", 1));
}

TEST_F(HttpFileWriterTest, UnsuccessfulFinishRemovesTheFile) {
    const std::string path = PathOf("partial.bin");
    const auto writer = std::make_shared<HttpFileWriter>(path);
    ASSERT_TRUE(writer->Write("abc", 3));
    fltest::LogCapture log;
    EXPECT_TRUE(writer->Finish(false));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(log.Contains(L"HttpFileWriter::Finish()"));
}

TEST_F(HttpFileWriterTest, RemovingAFileThatIsGoneIsLoggedAndFails) {
    const std::string path = PathOf("vanished.bin");
    const auto writer = std::make_shared<HttpFileWriter>(path);
    ASSERT_TRUE(std::filesystem::remove(path));
    fltest::LogCapture log;
    EXPECT_FALSE(writer->Finish(false));
    EXPECT_TRUE(
        log.Contains(300, L"HttpFileWriter::Finish(): removing " + flstd::Utf8ToWide(path) + L" failed: "))
        << log.Text();
}

TEST_F(HttpFileWriterTest, PathInMissingDirectoryIsLoggedAndNotGood) {
    const std::string path = PathOf("missing/dir/file.bin");
    fltest::LogCapture log;
    const auto writer = std::make_shared<HttpFileWriter>(path);
    EXPECT_FALSE(writer->IsGood());
    EXPECT_TRUE(
        log.Contains(300, L"HttpFileWriter::HttpFileWriter(): failed to open " + flstd::Utf8ToWide(path)))
        << log.Text();
    EXPECT_FALSE(writer->Write("x", 1));
    EXPECT_FALSE(log.Contains(L"failed to write"));
}

}  // namespace
