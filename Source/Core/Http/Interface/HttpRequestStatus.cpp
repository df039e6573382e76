#include "Core/Http/Interface/HttpRequestStatus.h"

namespace flhttp {

std::string HttpRequestStatusName(HttpRequestStatus status) {
    switch (status) {
        case HttpRequestStatus::Inactive:
            return "Inactive";
        case HttpRequestStatus::WaitForRetry:
            return "WaitForRetry";
        case HttpRequestStatus::Enqueued:
            return "Enqueued";
        case HttpRequestStatus::Running:
            return "Running";
        case HttpRequestStatus::Finished:
            return "Finished";
        case HttpRequestStatus::HardFailed:
            return "HardFailed";
        case HttpRequestStatus::Failed:
            return "Failed";
        case HttpRequestStatus::Cancelled:
            return "Cancelled";
    }
    return std::to_string(static_cast<uint32_t>(status));
}

bool IsFinalStatus(HttpRequestStatus status) {
    switch (status) {
        case HttpRequestStatus::Finished:
        case HttpRequestStatus::HardFailed:
        case HttpRequestStatus::Failed:
        case HttpRequestStatus::Cancelled:
            return true;
        default:
            return false;
    }
}

}  // namespace flhttp
