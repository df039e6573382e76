#include "Core/Helper/StreamData/StreamDataZStreamAPI.h"

#include <algorithm>

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

namespace {

// Pending input of more than this is released once it has been inflated, not kept for reuse.
constexpr std::size_t kKeptPendingCapacity = 4 * StreamDataBase::kInitialCapacity;

}  // namespace

StreamDataZStreamAPI::StreamDataZStreamAPI(int direction, int kind) : m_direction(direction), m_kind(kind) {}

StreamDataZStreamAPI::~StreamDataZStreamAPI() = default;

void StreamDataZStreamAPI::InstallWrapper(std::unique_ptr<ZStreamWrapper> wrapper) {
    m_stream = std::move(wrapper);
}

void StreamDataZStreamAPI::Push(const void* bytes, std::size_t length, bool flush) {
    if (bytes == nullptr) length = 0;
    const auto* input = static_cast<const std::uint8_t*>(bytes);
    std::lock_guard lock(m_mutex);
    if (length > 0) {
        AddPushed(length);
        if (m_broken.load(std::memory_order_relaxed)) return;
    }
    if (!m_stream || m_broken.load(std::memory_order_relaxed)) return;

    if (IsPendingLocked()) {
        // Earlier input still waits for room: the new bytes queue up behind it.
        if (length > 0) {
            if (m_pendingOffset > 0 && m_pendingOffset >= m_pendingInput.size() / 2) {
                m_pendingInput.erase(m_pendingInput.begin(),
                                     m_pendingInput.begin() + static_cast<std::ptrdiff_t>(m_pendingOffset));
                m_pendingOffset = 0;
            }
            m_pendingInput.insert(m_pendingInput.end(), input, input + length);
        }
        RefillLocked();
        return;
    }
    if (length > 0 && !GrowLocked(std::min(length, RoomLocked()))) return;
    const std::size_t used = ProcessLocked(input, length, flush);
    KeepUnconsumedLocked(input + used, length - used);
    UpdatePendingLocked();
}

std::size_t StreamDataZStreamAPI::ProcessLocked(const std::uint8_t* input, std::size_t length, bool flush) {
    m_atLimit = false;
    m_stream->SetInput(input);
    m_stream->SetInputAvailable(length);
    for (;;) {
        if (!flush && m_stream->GetInputAvailable() == 0 && !m_outputStalled) break;
        const std::size_t room = RoomLocked();
        if (room == 0) {
            m_atLimit = true;
            break;
        }
        if (WriteSpaceLocked() == 0 &&
            !GrowLocked(std::min(room, std::max(m_stream->GetInputAvailable(), kInitialCapacity)))) {
            break;
        }
        const std::size_t space = std::min(WriteSpaceLocked(), room);
        const std::size_t inputBefore = m_stream->GetInputAvailable();
        m_stream->SetOutput(WritePointerLocked());
        m_stream->SetOutputAvailable(space);
        const bool ok = m_stream->Process(flush);
        const std::size_t produced = space - m_stream->GetOutputAvailable();
        CommitLocked(produced);
        if (!ok) {
            m_outputStalled = false;
            if (m_direction == kDecompress && m_stream->LastErrorIsFatal()) {
                m_broken.store(true, std::memory_order_relaxed);
            }
            break;
        }
        m_outputStalled = m_stream->GetOutputAvailable() == 0;
        const std::size_t inputLeft = m_stream->GetInputAvailable();
        if (inputLeft == 0 && !m_outputStalled) {
            flush = false;
            continue;
        }
        if (produced == 0 && inputLeft == inputBefore) {
            // The library stream has ended (an xz stream past its footer answers "end" again and again
            // without taking input): what follows can never be decoded.
            if (m_direction == kDecompress && inputLeft > 0) {
                FL_LOG(LogLevelError,
                       L"StreamDataZStreamAPI::Push(): the compressed stream has ended; the input after it "
                       L"is dropped");
                m_broken.store(true, std::memory_order_relaxed);
            }
            break;
        }
    }
    const std::size_t used = length - m_stream->GetInputAvailable();
    // The library must not keep pointers into the caller's bytes or the buffer.
    m_stream->SetInput(nullptr);
    m_stream->SetInputAvailable(0);
    m_stream->SetOutput(nullptr);
    m_stream->SetOutputAvailable(0);
    return used;
}

void StreamDataZStreamAPI::KeepUnconsumedLocked(const std::uint8_t* input, std::size_t length) {
    // Input left after a failure or at the end of the library stream is dropped, as it cannot be decoded.
    if (!m_atLimit || length == 0 || m_broken.load(std::memory_order_relaxed)) return;
    m_pendingInput.assign(input, input + length);
    m_pendingOffset = 0;
}

bool StreamDataZStreamAPI::RefillLocked() {
    if (!m_stream || m_broken.load(std::memory_order_relaxed)) {
        DropPendingInputLocked();
        UpdatePendingLocked();
        return false;
    }
    if (RoomLocked() == 0) return false;
    const std::size_t available = m_pendingInput.size() - m_pendingOffset;
    const std::uint64_t storedBefore = GetTotalStored();
    const std::size_t used =
        ProcessLocked(available > 0 ? m_pendingInput.data() + m_pendingOffset : nullptr, available, false);
    m_pendingOffset += used;
    if (!m_atLimit || m_pendingOffset == m_pendingInput.size()) DropPendingInputLocked();
    UpdatePendingLocked();
    return used > 0 || GetTotalStored() != storedBefore;
}

void StreamDataZStreamAPI::DropPendingInputLocked() {
    if (m_pendingInput.capacity() > kKeptPendingCapacity) {
        std::vector<std::uint8_t>().swap(m_pendingInput);
    } else {
        m_pendingInput.clear();
    }
    m_pendingOffset = 0;
}

void StreamDataZStreamAPI::UpdatePendingLocked() {
    if (m_broken.load(std::memory_order_relaxed)) {
        DropPendingInputLocked();
        m_outputStalled = false;
    }
    SetPendingLocked(m_atLimit && (m_pendingOffset < m_pendingInput.size() || m_outputStalled));
}

void StreamDataZStreamAPI::SetOutputLimit(std::size_t limit) {
    if (m_direction != kDecompress) return;
    ApplyOutputLimit(limit);
}

void StreamDataZStreamAPI::ResetCompression() {
    std::lock_guard lock(m_mutex);
    WarnAndClearLocked(
        L"StreamDataZStreamAPI::ResetCompression(): stream was not empty. OK on Presenter change.");
    DropPendingInputLocked();
    m_outputStalled = false;
    m_atLimit = false;
    SetPendingLocked(false);
    InitStream();
    m_broken.store(false, std::memory_order_relaxed);
}

void StreamDataZStreamAPI::SetCompressionKind(int kind) { m_kind.store(kind, std::memory_order_relaxed); }

int StreamDataZStreamAPI::GetCompressionKind() const { return m_kind.load(std::memory_order_relaxed); }

bool StreamDataZStreamAPI::IsBroken() const { return m_broken.load(std::memory_order_relaxed); }

}  // namespace flhelper
