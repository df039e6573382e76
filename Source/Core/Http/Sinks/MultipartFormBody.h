#pragma once

#include <boost/asio/streambuf.hpp>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "Core/Http/Interface/HttpHeaders.h"

namespace flhttp {

// Builds a multipart/form-data request body part by part. The finished body goes to a Post or Put with a
// stream buffer, together with the header from GetContentTypeHeader.
class MultipartFormBody {
public:
    // An empty body with a fresh random boundary.
    static std::shared_ptr<MultipartFormBody> Create();

    MultipartFormBody(const MultipartFormBody&) = delete;
    MultipartFormBody& operator=(const MultipartFormBody&) = delete;

    // Appends one part. The name, content type and extra headers end up inside the part's header lines:
    // when any of them holds CR, LF or NUL, flstd::CException is thrown and the body stays unchanged. In
    // the filename those bytes become "_", and a backslash is put before every backslash and double quote.
    // Empty filename or content type leave their header out. Throws flstd::CException after Finish.
    void AddPart(const std::string& name, const void* data, std::size_t size, const std::string& filename,
                 const std::string& contentType, const HttpHeaders& extraHeaders);
    // A part without filename and content type.
    void AddPart(const std::string& name, const std::string& data, const HttpHeaders& extraHeaders);

    // ("Content-Type", "multipart/form-data; boundary=<boundary>").
    std::pair<std::string, std::string> GetContentTypeHeader() const;

    // Appends the closing delimiter and hands the body out; the builder keeps nothing. Throws
    // flstd::CException when called a second time.
    std::shared_ptr<boost::asio::streambuf> Finish();

    const std::string& GetBoundary() const { return m_boundary; }

private:
    MultipartFormBody();

    void Append(const std::string& text);
    void Append(const void* data, std::size_t size);

    std::shared_ptr<boost::asio::streambuf> m_body;
    const std::string m_boundary;
};

}  // namespace flhttp
