#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Http/Sinks/HttpWrapperTransferResult.h"

namespace flhttp {

// A body chunk with the response code and the response's content type (empty when it sent none).
using HttpWrapperDataCallback =
    std::function<void(int responseCode, const flstd::ByteArrayTuple& data, const std::string& contentType)>;
// The end of the request: result, body size, response code and the error text (empty without error).
using HttpWrapperFinishedCallback = std::function<void(HttpWrapperTransferResult result, uint64_t size,
                                                       int responseCode, const std::wstring& errorText)>;
// One response header with the response code.
using HttpWrapperHeaderCallback =
    std::function<void(int responseCode, const std::pair<std::string, std::string>& header)>;

}  // namespace flhttp
