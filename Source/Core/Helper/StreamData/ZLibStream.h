#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "Core/Helper/StreamData/ZStreamWrapper.h"

namespace flhelper {

// The z_stream shared by the deflate and inflate wrappers. zlib counts in 32-bit units; the windows here
// may be larger and are handed to zlib in pieces.
class ZLibStream : public ZStreamWrapper {
public:
    ZLibStream();
    ~ZLibStream() override = default;

    bool Process(bool flush) override;
    bool LastErrorIsFatal() const override { return m_lastErrorFatal; }

    void SetInput(const std::uint8_t* input) override;
    const std::uint8_t* GetInput() const override;
    void SetInputAvailable(std::size_t available) override { m_inputAvailable = available; }
    std::size_t GetInputAvailable() const override { return m_inputAvailable; }
    void SetOutput(std::uint8_t* output) override;
    std::uint8_t* GetOutput() const override;
    void SetOutputAvailable(std::size_t available) override { m_outputAvailable = available; }
    std::size_t GetOutputAvailable() const override { return m_outputAvailable; }

protected:
    // One call of deflate or inflate over the stream's current windows.
    virtual int Code(bool flush) = 0;

    z_stream m_stream;

private:
    std::size_t m_inputAvailable = 0;
    std::size_t m_outputAvailable = 0;
    bool m_lastErrorFatal = false;
};

}  // namespace flhelper
