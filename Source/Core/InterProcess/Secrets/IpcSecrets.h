#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace flinterprocessbase {

// The two 16-byte secrets both ends of the IPC channel prove they know: the answer secret (the service
// mixes it into its answer to the peer's nonce) and the check secret (the peer mixes it into its answer to
// the service's nonce). They are made once per installation and kept in the file "IpcSecrets" of the
// owner's application-support folder, readable by that user alone: 32 bytes, the answer secret first.
//
// A file that cannot be trusted (another size or owner, open to group or others, a link) is left as it is
// and logged at level 400; the process then runs with random secrets of its own, so its in-process channel
// still works while peers in other processes fail to authenticate.
class IpcSecrets {
public:
    static constexpr std::size_t SecretLength = 16;
    static constexpr std::size_t FileLength = 2 * SecretLength;
    using Secret = std::array<std::uint8_t, SecretLength>;

    struct Values {
        Secret answer{};
        Secret check{};
        bool operator==(const Values&) const = default;
    };

    // The process's secrets: read (or created) at the first call from DefaultPath, the same afterwards.
    static Values Get();

    // "<application support>/<product>/IpcSecrets" of the process owner; empty when the owner has no home.
    static std::string DefaultPath();

    // Reads the secrets file at `path`; when there is none, creates it with fresh random secrets (folder
    // 0700, file 0600, published only if no other process published one meanwhile, else that one is read).
    // A refused or unusable file gives fresh random secrets and a level-400 line. Not cached.
    static Values LoadOrCreate(const std::string& path);

    // Tests only: Get answers these values (nothing: back to the file).
    static void SetForTests(std::optional<Values> values);
    // Tests only: Get reads this file in place of DefaultPath (empty: back to DefaultPath).
    static void SetPathForTests(const std::string& path);
    // Tests only: forgets the values Get took and both overrides.
    static void ResetForTests();
};

}  // namespace flinterprocessbase
