#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Core/Management/ClientBase/IOFileStream.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flclientbase::IOFileStream;

constexpr std::size_t OneMiB = 1024 * 1024;

class IOFileStreamTest : public fltest::CoreRuntime {
protected:
    std::string WriteFile(const std::string& name, const std::string& content) {
        const std::string path = m_dir.Path() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string RandomBytes(std::size_t size) {
        std::mt19937 generator(7);
        std::string bytes(size, '\0');
        for (char& byte : bytes) byte = static_cast<char>(generator());
        return bytes;
    }
    static uint32_t ZlibCrc(const std::string& bytes) {
        return static_cast<uint32_t>(
            ::crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    }

    fltest::TemporaryDirectory m_dir;
};

TEST_F(IOFileStreamTest, EmptyFileHasChecksumZero) {
    IOFileStream stream;
    ASSERT_TRUE(stream.Open(WriteFile("empty", ""), std::ios::in | std::ios::binary));
    EXPECT_EQ(stream.CRC32(0, {}), 0u);
}

TEST_F(IOFileStreamTest, ChecksumIsZlibsAndThePositionIsRestored) {
    const std::string bytes = RandomBytes(OneMiB);
    IOFileStream stream;
    ASSERT_TRUE(stream.Open(WriteFile("random", bytes), std::ios::in | std::ios::binary));
    EXPECT_EQ(stream.GetFileSize(), static_cast<int64_t>(OneMiB));

    EXPECT_EQ(stream.CRC32(0, {}), ZlibCrc(bytes));
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_EQ(stream.pubseekoff(0, std::ios::cur), 0);

    // From the middle, over a block boundary; the stream stays where it was.
    ASSERT_EQ(stream.pubseekpos(1000), 1000);
    EXPECT_EQ(stream.CRC32(70000, {}), ZlibCrc(bytes.substr(1000, 70000)));
    EXPECT_EQ(stream.GetPosition(), 1000);
    EXPECT_EQ(stream.pubseekoff(0, std::ios::cur), 1000);
    EXPECT_EQ(stream.sgetc(), static_cast<unsigned char>(bytes[1000]));
}

TEST_F(IOFileStreamTest, ShortFilesAnswerByWhetherTheWholeFileWasAskedFor) {
    const std::string bytes = RandomBytes(100);
    IOFileStream stream;
    ASSERT_TRUE(stream.Open(WriteFile("short", bytes), std::ios::in | std::ios::binary));
    EXPECT_EQ(stream.CRC32(500, {}), ZlibCrc(bytes));  // an explicit length may run past the end

    ASSERT_EQ(stream.pubseekpos(10), 10);
    EXPECT_EQ(stream.CRC32(0, {}), std::nullopt);  // the whole file's size cannot be read from byte 10
    EXPECT_EQ(stream.GetPosition(), 10);
}

TEST_F(IOFileStreamTest, AbortStopsBeforeTheNextBlockAndIsLogged) {
    const fltest::LogCapture log;
    const std::string bytes = RandomBytes(OneMiB);
    IOFileStream stream;
    ASSERT_TRUE(stream.Open(WriteFile("random", bytes), std::ios::in | std::ios::binary));

    EXPECT_EQ(stream.CRC32(0, [] { return true; }), std::nullopt);
    EXPECT_TRUE(log.Contains(100, L"IOFileStream::CRC32: aborted after 0 bytes (total 1048576 bytes)"));

    int asked = 0;
    EXPECT_EQ(stream.CRC32(0, [&] { return ++asked > 2; }), std::nullopt);
    EXPECT_TRUE(log.Contains(L"IOFileStream::CRC32: aborted after 131072 bytes (total 1048576 bytes)"));
    EXPECT_EQ(stream.GetPosition(), 0);

    EXPECT_EQ(stream.CRC32(0, [] { return false; }), ZlibCrc(bytes));
}

TEST_F(IOFileStreamTest, OpenAndCloseKeepPathAndPosition) {
    IOFileStream stream;
    EXPECT_FALSE(stream.Open(m_dir.Path() + "/missing", std::ios::in | std::ios::binary));
    EXPECT_EQ(stream.GetPath(), "");
    EXPECT_EQ(stream.CRC32(0, {}), std::nullopt);
    EXPECT_EQ(stream.GetFileSize(), -1);

    const std::string path = WriteFile("file", "abc");
    ASSERT_TRUE(stream.Open(path, std::ios::in | std::ios::binary));
    EXPECT_EQ(stream.GetPath(), path);
    ASSERT_TRUE(stream.Open(path, std::ios::in | std::ios::binary));  // reopening closes first
    stream.Close();
    EXPECT_EQ(stream.GetPath(), "");
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_FALSE(stream.is_open());
}

}  // namespace
