#include "Core/Helper/StreamData/AdaptiveStreamData.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Core/Helper/Utilities/MonotonicTime.h"

namespace flhelper {
namespace {

// Output above this share of the input (per cent) means compressing does not pay.
constexpr std::uint64_t kGiveUpRatio = 70;
// A probe at or below this share (per cent) means compressing pays again.
constexpr std::uint64_t kResumeRatio = 19;

}  // namespace

AdaptiveStreamData::AdaptiveStreamData(bool adaptive, int kind)
    : StreamDataZLib(kCompress, kind), m_adaptive(adaptive), m_originalKind(kind), m_targetKind(kind) {}

AdaptiveStreamData::~AdaptiveStreamData() = default;

void AdaptiveStreamData::Push(const void* bytes, std::size_t length, bool flush) {
    StreamDataZLib::Push(bytes, length, flush);
    if (!m_adaptive || !flush) return;
    if (GetCompressionKind() != StreamDataCompression::ZLibLevel0) {
        CheckRatio();
    } else if (bytes != nullptr) {
        CollectSample(static_cast<const std::uint8_t*>(bytes), length);
    }
}

void AdaptiveStreamData::CheckRatio() {
    const std::uint64_t second = GetMonotonicTimeMs() / 1000;
    std::lock_guard lock(m_samplingMutex);
    if (second == m_lastCheckSecond) return;
    m_lastCheckSecond = second;
    const std::uint64_t pushed = GetTotalPushed();
    const std::uint64_t stored = GetTotalStored();
    const std::uint64_t delta = pushed - m_pushedAtLastCheck;
    if (delta <= kCheckMinimumBytes) return;
    const std::uint64_t ratio = (stored - m_storedAtLastCheck) * 100 / delta;
    m_pushedAtLastCheck = pushed;
    m_storedAtLastCheck = stored;
    if (ratio > kGiveUpRatio) m_targetKind.store(StreamDataCompression::ZLibLevel0);
}

void AdaptiveStreamData::CollectSample(const std::uint8_t* bytes, std::size_t length) {
    std::shared_ptr<std::vector<std::uint8_t>> sample;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_samplingMutex);
        if (m_samplingState == kSamplingArmed) {
            if (GetMonotonicTimeMs() <= m_deadlineMs) return;
            m_samplingState = kSamplingCollecting;
            m_sample.assign(kSampleSize, 0);
            m_sampleFill = 0;
        }
        if (m_samplingState != kSamplingCollecting) return;
        const std::size_t count = std::min(length, kSampleSize - m_sampleFill);
        std::memcpy(m_sample.data() + m_sampleFill, bytes, count);
        m_sampleFill += count;
        if (m_sampleFill < kSampleSize) return;
        m_samplingState = kProbePosted;
        sample = std::make_shared<std::vector<std::uint8_t>>(std::move(m_sample));
        m_sample = {};
        m_sampleFill = 0;
        generation = m_generation;
    }
    std::shared_ptr<AdaptiveStreamData> self = weak_from_this().lock();
    if (!self) {
        // Not owned by a shared pointer: nothing could keep the object alive on another thread.
        Probe(*sample, generation);
        return;
    }
    try {
        flasyncwrapper::CreateIOServiceRef()->Post(
            [self, sample, generation] { self->Probe(*sample, generation); });
    } catch (const std::exception& e) {
        LogException(L"AdaptiveStreamData: cannot post the probe", e);
        std::lock_guard lock(m_samplingMutex);
        if (m_generation == generation && m_samplingState == kProbePosted) {
            m_samplingState = kSamplingArmed;
            m_deadlineMs = GetMonotonicTimeMs() + kSamplingDelayMs;
        }
    }
}

void AdaptiveStreamData::Probe(const std::vector<std::uint8_t>& sample, std::uint64_t generation) {
    StreamDataZLib probe(kCompress, m_originalKind);
    probe.Push(sample.data(), sample.size(), true);
    const std::uint64_t pushed = probe.GetTotalPushed();
    const std::uint64_t ratio = pushed == 0 ? 100 : probe.GetTotalStored() * 100 / pushed;

    std::lock_guard lock(m_samplingMutex);
    // A ResetCompression since the sample was taken started another stream; this result is not about it.
    if (generation != m_generation || m_samplingState != kProbePosted) return;
    if (ratio > kResumeRatio) {
        m_deadlineMs = GetMonotonicTimeMs() + kSamplingDelayMs;
        m_samplingState = kSamplingArmed;
        return;
    }
    m_targetKind.store(m_originalKind);
    m_pushedAtLastCheck = GetTotalPushed();
    m_storedAtLastCheck = GetTotalStored();
    m_samplingState = kSamplingOff;
}

bool AdaptiveStreamData::IsCompressionChangePending() const {
    return m_targetKind.load() != GetCompressionKind();
}

void AdaptiveStreamData::ResetCompression() {
    const int current = GetCompressionKind();
    const int target = m_targetKind.load();
    if (target != current) {
        std::lock_guard lock(m_samplingMutex);
        const std::uint64_t in = GetTotalPushed() - m_pushedAtChange + 1;
        const std::uint64_t out = GetTotalStored() - m_storedAtChange;
        FL_LOG_FORMAT(
            LogLevelVerbose,
            boost::wformat(L"AdaptiveStreamData: change compression from %1% to %2%, current: in=%3% "
                           L"out=%4% ratio=%5%") %
                current % target % in % out % (out * 100 / in));
        m_pushedAtChange = GetTotalPushed();
        m_storedAtChange = GetTotalStored();
    }
    SetCompressionKind(target);
    StreamDataZLib::ResetCompression();

    std::lock_guard lock(m_samplingMutex);
    ++m_generation;
    if (target != current) {
        // The next ratio check measures the new kind's output only.
        m_pushedAtLastCheck = GetTotalPushed();
        m_storedAtLastCheck = GetTotalStored();
    }
    m_sampleFill = 0;
    if (m_adaptive && target == StreamDataCompression::ZLibLevel0) {
        m_samplingState = kSamplingArmed;
        m_deadlineMs = GetMonotonicTimeMs() + kSamplingDelayMs;
        m_sample.clear();
    } else {
        m_samplingState = kSamplingOff;
        m_sample = {};
    }
}

int AdaptiveStreamData::GetSamplingStateForTests() const {
    std::lock_guard lock(m_samplingMutex);
    return m_samplingState;
}

std::size_t AdaptiveStreamData::GetSampleFillForTests() const {
    std::lock_guard lock(m_samplingMutex);
    return m_sampleFill;
}

}  // namespace flhelper
