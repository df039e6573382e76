#include "Core/Http/Sinks/MultipartFormBody.h"

#include <cstdint>
#include <cstring>

#include "Core/Helper/Random/FLAutoSeededRandomPool.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Sinks/CreateSharedStreambuf.h"

namespace flhttp {

namespace {

constexpr std::size_t kBoundaryRandomBytes = 16;

std::string MakeBoundary() {
    flhelper::FLAutoSeededRandomPool pool;
    uint8_t bytes[kBoundaryRandomBytes];
    pool.GenerateBlock(bytes, sizeof(bytes));
    return flstd::WideToUtf8(flstd::Base64Encode(bytes, sizeof(bytes)));
}

bool IsLineBreaking(char c) { return c == '\r' || c == '\n' || c == '\0'; }

bool HoldsLineBreaking(const std::string& text) {
    for (const char c : text) {
        if (IsLineBreaking(c)) return true;
    }
    return false;
}

void RequirePlain(const std::string& text, const char* what) {
    if (HoldsLineBreaking(text)) {
        throw flstd::CException(std::string("MultipartFormBody::AddPart(): ") + what +
                                " contains CR, LF or NUL");
    }
}

std::string QuoteFilename(const std::string& filename) {
    std::string quoted;
    quoted.reserve(filename.size() + 2);
    for (const char c : filename) {
        if (IsLineBreaking(c)) {
            quoted.push_back('_');
            continue;
        }
        if (c == '\\' || c == '"') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted;
}

}  // namespace

std::shared_ptr<MultipartFormBody> MultipartFormBody::Create() {
    return std::shared_ptr<MultipartFormBody>(new MultipartFormBody());
}

MultipartFormBody::MultipartFormBody() : m_body(CreateSharedStreambuf()), m_boundary(MakeBoundary()) {}

void MultipartFormBody::AddPart(const std::string& name, const void* data, std::size_t size,
                                const std::string& filename, const std::string& contentType,
                                const HttpHeaders& extraHeaders) {
    if (!m_body) throw flstd::CException("MultipartFormBody::AddPart(): the body is already finished");
    // Check everything before the first byte is written, so a refused part leaves no trace.
    RequirePlain(name, "name");
    RequirePlain(contentType, "content type");
    for (const auto& [headerName, headerValue] : extraHeaders) {
        RequirePlain(headerName, "header name");
        RequirePlain(headerValue, "header value");
    }

    std::string head = "--" + m_boundary + "\r\n";
    head += "Content-Disposition: form-data; name=\"" + name + "\"";
    if (!filename.empty()) head += "; filename=\"" + QuoteFilename(filename) + "\"";
    head += "\r\n";
    if (!contentType.empty()) head += "Content-Type: " + contentType + "\r\n";
    for (const auto& [headerName, headerValue] : extraHeaders)
        head += headerName + ": " + headerValue + "\r\n";
    head += "\r\n";

    Append(head);
    Append(data, size);
    Append("\r\n");
}

void MultipartFormBody::AddPart(const std::string& name, const std::string& data,
                                const HttpHeaders& extraHeaders) {
    AddPart(name, data.data(), data.size(), std::string(), std::string(), extraHeaders);
}

std::pair<std::string, std::string> MultipartFormBody::GetContentTypeHeader() const {
    return {"Content-Type", "multipart/form-data; boundary=" + m_boundary};
}

std::shared_ptr<boost::asio::streambuf> MultipartFormBody::Finish() {
    if (!m_body) throw flstd::CException("MultipartFormBody::Finish(): the body is already finished");
    Append("--" + m_boundary + "--\r\n");
    return std::move(m_body);
}

void MultipartFormBody::Append(const std::string& text) { Append(text.data(), text.size()); }

void MultipartFormBody::Append(const void* data, std::size_t size) {
    if (size == 0) return;
    const boost::asio::mutable_buffer target = m_body->prepare(size);
    std::memcpy(target.data(), data, size);
    m_body->commit(size);
}

}  // namespace flhttp
