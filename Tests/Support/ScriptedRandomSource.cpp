#include "Support/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <utility>

namespace fltest {
namespace {

class ScriptedGenerator : public CryptoPP::RandomNumberGenerator {
public:
    ScriptedGenerator(std::vector<uint8_t> bytes, std::vector<uint32_t> words,
                      std::shared_ptr<ScriptedRandomSource::Counters> counters)
        : m_bytes(std::move(bytes)), m_words(std::move(words)), m_counters(std::move(counters)) {}

    void GenerateBlock(CryptoPP::byte* output, size_t size) override {
        for (size_t i = 0; i < size; ++i) {
            output[i] = m_bytes.empty() ? 0 : m_bytes[m_nextByte++ % m_bytes.size()];
        }
        m_counters->bytes += size;
    }

    CryptoPP::word32 GenerateWord32(CryptoPP::word32 min, CryptoPP::word32 max) override {
        if (m_words.empty()) return CryptoPP::RandomNumberGenerator::GenerateWord32(min, max);
        const uint32_t word = m_words[m_nextWord++ % m_words.size()];
        ++m_counters->words;
        EXPECT_TRUE(word >= min && word <= max)
            << "scripted word " << word << " outside [" << min << ", " << max << "]";
        return word;
    }

private:
    const std::vector<uint8_t> m_bytes;
    const std::vector<uint32_t> m_words;
    const std::shared_ptr<ScriptedRandomSource::Counters> m_counters;
    size_t m_nextByte = 0;
    size_t m_nextWord = 0;
};

}  // namespace

ScriptedRandomSource::ScriptedRandomSource(std::vector<uint8_t> bytes, std::vector<uint32_t> words)
    : m_bytes(std::move(bytes)), m_words(std::move(words)) {}

std::unique_ptr<CryptoPP::RandomNumberGenerator> ScriptedRandomSource::CreateGenerator() const {
    ++m_counters->generators;
    return std::make_unique<ScriptedGenerator>(m_bytes, m_words, m_counters);
}

}  // namespace fltest
