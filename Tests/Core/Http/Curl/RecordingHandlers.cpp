#include "RecordingHandlers.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"

namespace fltest {

RecordingHandlers::RecordingHandlers(std::shared_ptr<flasyncwrapper::AsioStrand> strand)
    : m_strand(std::move(strand)) {}

void RecordingHandlers::NoteThread() {
    if (m_strand && !m_strand->RunningInThisThread()) allOnStrand = false;
}

void RecordingHandlers::CurlFinished(CURLcode result) {
    NoteThread();
    if (onFinished) onFinished(result);
    if (!m_published) {
        m_published = true;
        m_finished.set_value(result);
    }
}

void RecordingHandlers::CurlWriteCallback(const char* data, std::size_t size) {
    NoteThread();
    body.append(data, size);
}

std::size_t RecordingHandlers::CurlHeaderCallback(const char* data, std::size_t size) {
    NoteThread();
    headerLines.emplace_back(data, size);
    return size;
}

std::size_t RecordingHandlers::CurlReadCallback(char* buffer, std::size_t size) {
    NoteThread();
    const std::size_t count = std::min(size, requestBody.size() - requestBodyPosition);
    std::memcpy(buffer, requestBody.data() + requestBodyPosition, count);
    requestBodyPosition += count;
    return count;
}

bool RecordingHandlers::CurlRewindCallback() {
    NoteThread();
    if (!rewindSucceeds) return false;
    requestBodyPosition = 0;
    return true;
}

void RecordingHandlers::CurlProgressCallback(curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    NoteThread();
    progressReported = true;
}

}  // namespace fltest
