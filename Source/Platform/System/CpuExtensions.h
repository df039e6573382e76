#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace flplatform {

// The widest vector instruction set this machine lets the process use, as the code paths that pick a kernel
// per processor see it: "AVX512", "AVX2", "AVX", "SSE4.2", "SSE4.1", "SSSE3", "SSE3", "SSE2" on x86, "NEON"
// on 64-bit ARM; empty when none of these is known to be usable. The answer counts only instruction sets
// that both the processor and the operating system enable (the AVX levels need the OS to save the wide
// registers).
std::string GetCpuExtensionsText();

// The level that a machine with these features dispatches to, from the x86 feature names the compiler's
// processor test knows ("avx512f", "avx512bw", "avx512dq", "avx512vl", "avx2", "avx", "sse4.2", "sse4.1",
// "ssse3", "sse3", "sse2"). "AVX512" needs all four AVX-512 parts; empty when not even SSE2 is there.
std::string CpuExtensionsTextForX86(const std::function<bool(std::string_view feature)>& hasFeature);

}  // namespace flplatform
