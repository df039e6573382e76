#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Files/DescriptorReserve.h"
#include "Platform/Files/FileReader.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::DescriptorReserve;
using flplatform::FileReader;
using flplatform::FileStatus;

// Lowers the soft descriptor limit and fills the table to the last descriptor; undone on destruction.
class FullDescriptorTable {
public:
    FullDescriptorTable() {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        struct rlimit low = m_old;
        low.rlim_cur = std::min<rlim_t>(m_old.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) m_filler.push_back(fd);
    }
    ~FullDescriptorTable() {
        for (const int fd : m_filler) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &m_old);
    }
    FullDescriptorTable(const FullDescriptorTable&) = delete;
    FullDescriptorTable& operator=(const FullDescriptorTable&) = delete;

private:
    struct rlimit m_old {};
    std::vector<int> m_filler;
};

// The number of descriptors that can be opened now.
int FreeDescriptors() {
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
    for (const int fd : taken) ::close(fd);
    return static_cast<int>(taken.size());
}

TEST(DescriptorReserveTest, AnOpenFailingForWantOfDescriptorsGivesTheReserveBack) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/file";
    std::ofstream(path) << "x";
    flplatform::FileReadOptions options;
    options.maxSize = 10;
    ASSERT_EQ(FileReader::Read(path, options).status, FileStatus::Ok);
    ASSERT_TRUE(DescriptorReserve::IsHeld());

    // Other errors keep it.
    DescriptorReserve::ReleaseIfExhausted(EIO);
    EXPECT_TRUE(DescriptorReserve::IsHeld());

    int freeAfterFailure = 0;
    flplatform::FileReadResult result;
    {
        FullDescriptorTable full;
        result = FileReader::Read(path, options);
        freeAfterFailure = FreeDescriptors();
    }
    EXPECT_EQ(result.status, FileStatus::Failed);
    EXPECT_EQ(result.error, EMFILE);
    EXPECT_FALSE(DescriptorReserve::IsHeld());
    // The failure left the two reserved descriptors for whatever handles it.
    EXPECT_EQ(freeAfterFailure, 2);

    // With descriptors to spare again, the next operation takes the reserve again.
    EXPECT_EQ(FileReader::Read(path, options).content, "x");
    EXPECT_TRUE(DescriptorReserve::IsHeld());
}

TEST(DescriptorReserveTest, TheReserveIsNotTakenFromTheLastDescriptors) {
    DescriptorReserve::Hold();
    {
        FullDescriptorTable full;
        DescriptorReserve::ReleaseIfExhausted(EMFILE);
        ASSERT_FALSE(DescriptorReserve::IsHeld());
        DescriptorReserve::Hold();
        EXPECT_FALSE(DescriptorReserve::IsHeld());
        EXPECT_EQ(FreeDescriptors(), 2);
    }
    DescriptorReserve::Hold();
    EXPECT_TRUE(DescriptorReserve::IsHeld());
}

}  // namespace
