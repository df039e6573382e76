#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Core/Helper/StreamData/StreamDataZLib.h"

namespace flhelper {

// A zlib compressor for sending data streams that watches its own compression ratio. When compression
// stops paying (output above 70 % of the input) it asks its owner to switch to kind 8 (stored blocks);
// while at kind 8 it takes a sample of the outgoing data about once a second and test-compresses it on the
// shared I/O service with its construction kind; when that would pay again (19 % or less) it asks to switch
// back. The owner polls IsCompressionChangePending and calls ResetCompression at a point of the byte stream
// where the receiver restarts its decompressor too.
//
// Create it through std::make_shared (the probe keeps the object alive through a shared reference).
class AdaptiveStreamData : public StreamDataZLib, public std::enable_shared_from_this<AdaptiveStreamData> {
public:
    static constexpr std::size_t kSampleSize = 100000;
    static constexpr std::uint64_t kCheckMinimumBytes = 100000;
    static constexpr std::uint64_t kSamplingDelayMs = 1000;

    enum SamplingState { kSamplingOff = 0, kSamplingArmed = 1, kSamplingCollecting = 2, kProbePosted = 3 };

    // Without the adaptive flag the object is a plain zlib compressor of the kind.
    AdaptiveStreamData(bool adaptive, int kind);
    ~AdaptiveStreamData() override;

    // Compresses as StreamDataZLib does; with the adaptive and flush flags set it then checks the ratio
    // (at most once per monotonic second) or, at kind 8, collects the sample.
    void Push(const void* bytes, std::size_t length, bool flush) override;
    // True when the target kind differs from the current kind.
    bool IsCompressionChangePending() const override;
    // Switches to the target kind (logging the change), starts a new zlib stream and arms or stops sampling.
    void ResetCompression() override;

    // The kind the next ResetCompression switches to.
    int GetTargetKind() const { return m_targetKind.load(); }
    // Tests: the sampling state (SamplingState) and the bytes collected.
    int GetSamplingStateForTests() const;
    std::size_t GetSampleFillForTests() const;

private:
    void CheckRatio();
    void CollectSample(const std::uint8_t* bytes, std::size_t length);
    // Runs on the shared I/O service with the collected sample.
    void Probe(const std::vector<std::uint8_t>& sample, std::uint64_t generation);

    const bool m_adaptive;
    // Kind the object was built with: the probe's kind, so a stream at kind 8 can return to it.
    const int m_originalKind;
    // Written by the probe's thread, read by the owner's.
    std::atomic<int> m_targetKind;

    // Guards everything below: the probe runs on another thread.
    mutable std::mutex m_samplingMutex;
    std::uint64_t m_lastCheckSecond = 0;
    std::uint64_t m_pushedAtLastCheck = 0;
    std::uint64_t m_storedAtLastCheck = 0;
    std::uint64_t m_pushedAtChange = 0;
    std::uint64_t m_storedAtChange = 0;
    int m_samplingState = kSamplingOff;
    std::uint64_t m_deadlineMs = 0;
    std::vector<std::uint8_t> m_sample;
    std::size_t m_sampleFill = 0;
    // Counts ResetCompression calls, so that a probe posted before one does not act on the new stream.
    std::uint64_t m_generation = 0;
};

}  // namespace flhelper
