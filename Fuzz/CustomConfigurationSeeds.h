#pragma once

#include <filesystem>

namespace flfuzz {

// Writes the starting inputs of the custom-configuration targets (packages, signed revision answers,
// verifier contents, state-file texts, revocation-setting texts) into <root>/<target>/seed-<what>, signed
// with the fuzz key where a signature belongs.
void WriteCustomConfigurationSeeds(const std::filesystem::path& root);

}  // namespace flfuzz
