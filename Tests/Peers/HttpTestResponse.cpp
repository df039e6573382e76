#include "Peers/HttpTestResponse.h"

namespace fltest::peers {

HttpTestResponse HttpTestResponse::Ok(std::string body, std::string contentType) {
    HttpTestResponse response;
    response.headers.emplace_back("Content-Type", std::move(contentType));
    response.body = std::move(body);
    return response;
}

HttpTestResponse HttpTestResponse::Status(int status, std::string body) {
    HttpTestResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

HttpTestResponse HttpTestResponse::Redirect(std::string location, int status) {
    HttpTestResponse response;
    response.status = status;
    response.headers.emplace_back("Location", std::move(location));
    return response;
}

HttpTestResponse HttpTestResponse::Slow(std::string body, std::size_t chunkSize,
                                        std::chrono::milliseconds chunkDelay) {
    HttpTestResponse response = Ok(std::move(body));
    response.chunkSize = chunkSize;
    response.chunkDelay = chunkDelay;
    return response;
}

HttpTestResponse HttpTestResponse::Reset(Kind kind) {
    HttpTestResponse response;
    response.kind = kind;
    return response;
}

}  // namespace fltest::peers
