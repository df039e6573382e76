// The response header callback of an HTTP request, fed the lines of a header block as libcurl hands them
// over (each with its line end). A line the callback refuses ends the block, as libcurl then aborts the
// transfer. Every kept header has a name without white space or colon and a value without surrounding white
// space, and a lookup by name (any letter case) answers that name's values in arrival order.

#include <boost/asio/io_context.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Http/Client/HttpRequestImpl.h"
#include "Core/Http/Interface/HttpHeaders.h"
#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "FuzzInput.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The request's strand runs on this context; it is only polled, to let released objects go.
boost::asio::io_context& Context() {
    static auto* context = new boost::asio::io_context();
    return *context;
}

void CheckHeaders(flhttp::IHttpRequest& request) {
    const flhttp::HttpHeaders headers = request.GetResponseHeaders();
    for (const auto& [name, value] : headers) {
        for (const char c : name) FL_FUZZ_CHECK(c != ':' && !IsSpace(c));
        FL_FUZZ_CHECK(value.empty() || (!IsSpace(value.front()) && !IsSpace(value.back())));
        std::vector<std::string> expected;
        for (const auto& [otherName, otherValue] : headers) {
            if (flhttp::HttpHeaders::NormalizeName(otherName) == flhttp::HttpHeaders::NormalizeName(name))
                expected.push_back(otherValue);
        }
        FL_FUZZ_CHECK(request.GetResponseHeader(name) == expected);
        FL_FUZZ_CHECK(request.GetResponseHeader(flhttp::HttpHeaders::NormalizeName(name)) == expected);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        const auto strand = std::make_shared<flasyncwrapper::AsioStrand>(Context(), "HttpHeaderFuzz");
        const std::shared_ptr<flhttp::IHttpClient> client =
            flhttp::IHttpClient::Create(strand, flhttp::RequestParameters());
        const std::shared_ptr<flhttp::IHttpRequest> request = client->CreateRequest(std::nullopt);
        auto* handlers = dynamic_cast<flhttp::HttpRequestImpl*>(request.get());
        FL_FUZZ_CHECK(handlers != nullptr);

        // The header callback belongs to the request's strand, where libcurl calls it.
        strand->Post([data, size, handlers] {
            const auto* text = reinterpret_cast<const char*>(data);
            size_t start = 0;
            while (start < size) {
                size_t end = start;
                while (end < size && text[end] != '\n') ++end;
                if (end < size) ++end;
                const size_t length = end - start;
                const size_t taken = handlers->CurlHeaderCallback(text + start, length);
                FL_FUZZ_CHECK(taken == 0 || taken == length);
                if (taken == 0) break;
                start = end;
            }
        });
        Context().restart();
        Context().poll();
        CheckHeaders(*request);
    }
    Context().restart();
    Context().poll();
    return 0;
}
