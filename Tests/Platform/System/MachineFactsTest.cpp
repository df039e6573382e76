#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "Platform/System/MonotonicClock.h"
#include "Platform/System/PlatformSerialNumber.h"
#include "Platform/System/ProcessorInfo.h"
#include "Platform/System/SecuritySession.h"
#include "Support/CoreRuntime.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::PlatformSerialNumber;

class MachineFactsTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        PlatformSerialNumber::SetSourceFileForTests("");
        flplatform::SetCpuInfoFileForTests("");
        flplatform::SetMachineNameForTests(std::nullopt);
        CoreRuntime::TearDown();
    }

    std::string Write(const std::string& name, const std::string& content) const {
        const std::string path = m_dir.Path() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    fltest::TemporaryDirectory m_dir;
};

std::string TakeProcessorName() {
    const std::unique_ptr<char, decltype(&std::free)> name(flplatform::getProcessorTypeName(), &std::free);
    return name ? std::string(name.get()) : std::string("<null>");
}

TEST_F(MachineFactsTest, SerialNumberIsTrimmedAndBounded) {
    PlatformSerialNumber::SetSourceFileForTests(Write("serial", "  ABC 123\t\n"));
    EXPECT_EQ("ABC 123", PlatformSerialNumber::Read());
    PlatformSerialNumber::SetSourceFileForTests(Write("empty", ""));
    EXPECT_EQ("", PlatformSerialNumber::Read());
    PlatformSerialNumber::SetSourceFileForTests(m_dir.Path() + "/missing");
    EXPECT_EQ(std::nullopt, PlatformSerialNumber::Read());
    // No firmware writes a serial this long: the file is something else.
    PlatformSerialNumber::SetSourceFileForTests(Write("long", std::string(1000, 'A')));
    EXPECT_EQ(std::nullopt, PlatformSerialNumber::Read());
}

TEST_F(MachineFactsTest, ProcessorNameIsTheFirstModelName) {
    flplatform::SetCpuInfoFileForTests(Write("cpuinfo",
                                             "processor\t: 0\n"
                                             "model\t\t: 85\n"
                                             "model name\t:   Example CPU @ 3.00GHz  \n"
                                             "processor\t: 1\n"
                                             "model name\t: Other\n"));
    EXPECT_EQ("Example CPU @ 3.00GHz", TakeProcessorName());
    flplatform::SetCpuInfoFileForTests(Write("empty-name", "model name\t:\n"));
    EXPECT_EQ("<null>", TakeProcessorName());
    flplatform::SetCpuInfoFileForTests(Write("no-name", "processor\t: 0\nmodel\t\t: 85\n"));
    EXPECT_EQ("<null>", TakeProcessorName());
    flplatform::SetCpuInfoFileForTests(m_dir.Path() + "/missing");
    EXPECT_EQ("<null>", TakeProcessorName());
}

TEST_F(MachineFactsTest, SixtyFourBitByMachineName) {
#if defined(__x86_64__)
    EXPECT_TRUE(flplatform::isProcessor64bit());
#endif
    for (const char* machine : {"x86_64", "aarch64", "ppc64le", "s390x", "riscv64"}) {
        flplatform::SetMachineNameForTests(machine);
        EXPECT_TRUE(flplatform::isProcessor64bit()) << machine;
    }
    for (const char* machine : {"i686", "armv7l", "ppc", ""}) {
        flplatform::SetMachineNameForTests(machine);
        EXPECT_FALSE(flplatform::isProcessor64bit()) << machine;
    }
}

TEST_F(MachineFactsTest, SecuritySessionQueryFailsWithoutAFake) {
    flplatform::SecuritySession::SecuritySessionId id = 5;
    flplatform::SecuritySession::SessionAttributeBits attributes = 7;
    EXPECT_EQ(flplatform::SecuritySession::kSessionUnavailable,
              flplatform::SecuritySession::SessionGetInfo(0, &id, &attributes));
    EXPECT_EQ(5u, id);
    EXPECT_EQ(7u, attributes);
}

TEST_F(MachineFactsTest, MonotonicClockCountsNanoseconds) {
    const auto ratio = flplatform::MonotonicClock::GetTimebaseInfo();
    EXPECT_EQ(1u, ratio.numer);
    EXPECT_EQ(1u, ratio.denom);
    // The ticks are the nanoseconds of the process-wide clock, simulated here.
    const uint64_t first = flplatform::MonotonicClock::AbsoluteTime();
    EXPECT_EQ(first, flplatform::MonotonicClock::AbsoluteTime());
    Time().Advance(std::chrono::nanoseconds(42));
    EXPECT_EQ(first + 42, flplatform::MonotonicClock::AbsoluteTime());
}

}  // namespace
