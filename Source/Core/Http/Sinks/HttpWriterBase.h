#pragma once

#include <cstddef>
#include <memory>

namespace flhttp {

// A destination for downloaded bytes.
class HttpWriterBase : public std::enable_shared_from_this<HttpWriterBase> {
public:
    HttpWriterBase() = default;
    HttpWriterBase(const HttpWriterBase&) = delete;
    HttpWriterBase& operator=(const HttpWriterBase&) = delete;
    virtual ~HttpWriterBase() = default;

    // Stores the bytes; false when they could not be stored.
    virtual bool Write(const void* data, std::size_t size) = 0;
    // Whether the destination can still take bytes.
    virtual bool IsGood() = 0;
    // Ends the download; an unsuccessful one discards what was written. False when that failed.
    virtual bool Finish(bool success) = 0;
};

}  // namespace flhttp
