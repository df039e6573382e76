#include "Core/Helper/StreamData/StreamDataZStreamAPI.h"

#include <algorithm>

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

StreamDataZStreamAPI::StreamDataZStreamAPI(int direction, int kind) : m_direction(direction), m_kind(kind) {}

StreamDataZStreamAPI::~StreamDataZStreamAPI() = default;

void StreamDataZStreamAPI::InstallWrapper(std::unique_ptr<ZStreamWrapper> wrapper) {
    m_stream = std::move(wrapper);
}

void StreamDataZStreamAPI::Push(const void* bytes, std::size_t length, bool flush) {
    if (bytes == nullptr) length = 0;
    std::lock_guard lock(m_mutex);
    if (length > 0) {
        AddPushed(length);
        if (m_broken.load(std::memory_order_relaxed)) return;
        if (!GrowLocked(length)) return;
    }
    if (!m_stream || m_broken.load(std::memory_order_relaxed)) return;

    m_stream->SetInput(static_cast<const std::uint8_t*>(bytes));
    m_stream->SetInputAvailable(length);
    for (;;) {
        if (!flush && m_stream->GetInputAvailable() == 0) break;
        std::uint8_t* const out = WritePointerLocked();
        const std::size_t space = WriteSpaceLocked();
        m_stream->SetOutput(out);
        m_stream->SetOutputAvailable(space);
        const bool ok = m_stream->Process(flush);
        CommitLocked(space - m_stream->GetOutputAvailable());
        if (!ok) {
            if (m_direction == kDecompress && m_stream->LastErrorIsFatal()) {
                m_broken.store(true, std::memory_order_relaxed);
            }
            break;
        }
        const std::size_t inputLeft = m_stream->GetInputAvailable();
        if (inputLeft == 0 && m_stream->GetOutputAvailable() > 0) {
            flush = false;
            continue;
        }
        if (!GrowLocked(std::max<std::size_t>(inputLeft, kInitialCapacity))) break;
    }
    // The library must not keep pointers into the caller's bytes or the buffer.
    m_stream->SetInput(nullptr);
    m_stream->SetInputAvailable(0);
    m_stream->SetOutput(nullptr);
    m_stream->SetOutputAvailable(0);
}

void StreamDataZStreamAPI::ResetCompression() {
    std::lock_guard lock(m_mutex);
    WarnAndClearLocked(
        L"StreamDataZStreamAPI::ResetCompression(): stream was not empty. OK on Presenter change.");
    InitStream();
    m_broken.store(false, std::memory_order_relaxed);
}

void StreamDataZStreamAPI::SetCompressionKind(int kind) { m_kind.store(kind, std::memory_order_relaxed); }

int StreamDataZStreamAPI::GetCompressionKind() const { return m_kind.load(std::memory_order_relaxed); }

bool StreamDataZStreamAPI::IsBroken() const { return m_broken.load(std::memory_order_relaxed); }

}  // namespace flhelper
