#pragma once

#include <optional>
#include <string>

// What the system-monitoring layer tells about the processor.
namespace flplatform {

// The processor runs 64-bit code (x86-64, ARM64 and the other 64-bit machine kinds the kernel reports).
bool isProcessor64bit();

// The processor's type name ("model name" of the kernel's processor information) in a buffer allocated with
// malloc, which the caller releases with free; null when the system gives no name.
char* getProcessorTypeName();

// The number of physical processor cores: the distinct ("physical id", "core id") pairs of the kernel's
// processor information; 0 when the kernel names none (some machine kinds do not) or the information
// cannot be read.
unsigned getNumberOfPhysicalProcessors();

// The highest "cpu MHz" of the kernel's processor information in whole MHz (the fraction dropped); 0 when
// no processor reports a clock or the information cannot be read.
unsigned getMaximumFrequencyOfProcessors();

// Tests only: reads the processor information from this file instead of the kernel's; an empty path
// restores it.
void SetCpuInfoFileForTests(const std::string& path);

// Tests only: takes this as the kernel's machine name ("x86_64", "i686"); none asks the kernel again.
void SetMachineNameForTests(std::optional<std::string> machine);

}  // namespace flplatform
