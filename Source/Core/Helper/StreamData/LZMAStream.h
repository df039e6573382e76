#pragma once

#include <lzma.h>

#include <cstddef>
#include <cstdint>

#include "Core/Helper/StreamData/ZStreamWrapper.h"

namespace flhelper {

// The lzma_stream shared by the LZMA compress and decompress wrappers (xz container, one LZMA2 filter).
class LZMAStream : public ZStreamWrapper {
public:
    LZMAStream();
    ~LZMAStream() override;

    bool Process(bool flush) override;
    bool LastErrorIsFatal() const override { return m_lastErrorFatal; }

    void SetInput(const std::uint8_t* input) override { m_stream.next_in = input; }
    const std::uint8_t* GetInput() const override { return m_stream.next_in; }
    void SetInputAvailable(std::size_t available) override { m_stream.avail_in = available; }
    std::size_t GetInputAvailable() const override { return m_stream.avail_in; }
    void SetOutput(std::uint8_t* output) override { m_stream.next_out = output; }
    std::uint8_t* GetOutput() const override { return m_stream.next_out; }
    void SetOutputAvailable(std::size_t available) override { m_stream.avail_out = available; }
    std::size_t GetOutputAvailable() const override { return m_stream.avail_out; }

protected:
    // The action for lzma_code.
    virtual lzma_action Action(bool flush) const = 0;
    // Start of the error line, e.g. L"LZMAStreamCompress::ProcessData(): error %1%".
    virtual const wchar_t* ErrorFormat() const = 0;

    lzma_stream m_stream = LZMA_STREAM_INIT;

private:
    bool m_lastErrorFatal = false;
};

}  // namespace flhelper
