#pragma once

#include <cryptopp/cryptlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Crypto/Keys/IRandomSource.h"

namespace fltest {

// A random source whose generators replay a script, so that what an operation draws can be computed
// outside it. Every generator starts the script from its beginning: two operations given the same source
// draw the same values, and a test that makes a generator itself draws what the operation drew.
//  - Blocks (GenerateBlock and everything built on it) hand out `bytes` in order, starting over at the
//    end; an empty byte script hands out zeros.
//  - GenerateWord32(min, max) answers the next of `words` (starting over at the end) when words are
//    scripted; an answer outside [min, max] fails the test. Without words it draws from the bytes as any
//    generator does.
// The counters are shared by all generators of the source and its copies.
class ScriptedRandomSource : public flencrypt::IRandomSource {
public:
    explicit ScriptedRandomSource(std::vector<uint8_t> bytes, std::vector<uint32_t> words = {});

    std::unique_ptr<CryptoPP::RandomNumberGenerator> CreateGenerator() const override;

    size_t GeneratorsMade() const { return m_counters->generators; }
    size_t BytesDrawn() const { return m_counters->bytes; }
    size_t WordsDrawn() const { return m_counters->words; }

    struct Counters {
        size_t generators = 0;
        size_t bytes = 0;
        size_t words = 0;
    };

private:
    std::vector<uint8_t> m_bytes;
    std::vector<uint32_t> m_words;
    std::shared_ptr<Counters> m_counters = std::make_shared<Counters>();
};

}  // namespace fltest
