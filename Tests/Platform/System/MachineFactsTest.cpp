#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

std::string ProcessorBlock(int processor, const std::string& physicalId, const std::string& coreId,
                           const std::string& megahertz) {
    return "processor\t: " + std::to_string(processor) +
           "\nmodel name\t: Example CPU\ncpu MHz\t\t: " + megahertz + "\nphysical id\t: " + physicalId +
           "\ncore id\t\t: " + coreId + "\n\n";
}

TEST_F(MachineFactsTest, PhysicalCoresAreDistinctPairsAndTheClockIsTheHighest) {
    // Two hyper-threads of core (0,0), one more core of package 0 and one of package 1.
    flplatform::SetCpuInfoFileForTests(Write(
        "cpuinfo", ProcessorBlock(0, "0", "0", "800.000") + ProcessorBlock(1, "0", "0", "3400.512") +
                       ProcessorBlock(2, "0", "1", "1200.000") + ProcessorBlock(3, "1", "0", "2000.000")));
    EXPECT_EQ(3u, flplatform::getNumberOfPhysicalProcessors());
    EXPECT_EQ(3400u, flplatform::getMaximumFrequencyOfProcessors());

    // The same core id in another package is another core, and a block's fields count in any order.
    flplatform::SetCpuInfoFileForTests(
        Write("order", "core id\t: 7\nphysical id\t: 0\n\nphysical id\t: 1\ncore id\t: 7"));
    EXPECT_EQ(2u, flplatform::getNumberOfPhysicalProcessors());
}

TEST_F(MachineFactsTest, ProcessorFactsWithoutTheirFieldsAreZero) {
    struct Case {
        const char* name;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"no-fields", "processor\t: 0\nBogoMIPS\t: 50.00\nFeatures\t: fp asimd\n\nprocessor\t: 1\n"},
        // A core id alone names no core.
        {"half-pair", "processor\t: 0\ncore id\t: 0\n\nprocessor\t: 1\nphysical id\t: 0\n"},
        {"bad-clock", "cpu MHz\t: fast\n"},
        {"empty", ""},
        // A line above the limit is no processor information, however the rest looks.
        {"long-line", ProcessorBlock(0, "0", "0", "1000.0") + std::string(10000, 'x') + "\n"},
    };
    for (const auto& c : cases) {
        flplatform::SetCpuInfoFileForTests(Write(c.name, c.content));
        EXPECT_EQ(0u, flplatform::getNumberOfPhysicalProcessors()) << c.name;
        EXPECT_EQ(0u, flplatform::getMaximumFrequencyOfProcessors()) << c.name;
    }
    flplatform::SetCpuInfoFileForTests(m_dir.Path() + "/missing");
    EXPECT_EQ(0u, flplatform::getNumberOfPhysicalProcessors());
    EXPECT_EQ(0u, flplatform::getMaximumFrequencyOfProcessors());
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
