#pragma once

#include <cstddef>
#include <cstdint>

namespace flhelper {

// One zlib or liblzma stream, seen the same way by StreamDataZStreamAPI: an input window, an output window
// and a step that moves bytes from one to the other. The library stream ends with the wrapper.
class ZStreamWrapper {
public:
    virtual ~ZStreamWrapper() = default;

    // Runs the library over the windows (a sync flush of pending output when flush is set and the wrapper
    // compresses). False, logged, on a library error.
    virtual bool Process(bool flush) = 0;
    // After Process failed: true when the stream cannot go on (corrupt input, exhausted limits), false when
    // only no progress was possible.
    virtual bool LastErrorIsFatal() const = 0;

    virtual void SetInput(const std::uint8_t* input) = 0;
    virtual const std::uint8_t* GetInput() const = 0;
    virtual void SetInputAvailable(std::size_t available) = 0;
    virtual std::size_t GetInputAvailable() const = 0;
    virtual void SetOutput(std::uint8_t* output) = 0;
    virtual std::uint8_t* GetOutput() const = 0;
    virtual void SetOutputAvailable(std::size_t available) = 0;
    virtual std::size_t GetOutputAvailable() const = 0;
};

}  // namespace flhelper
