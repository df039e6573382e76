#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace flguibackend::AccountPictureCache {

// What a view asks the cache for: the picture of an account at a side length, from a base address.
class AccountPictureRequest {
public:
    AccountPictureRequest(uint32_t accountId, std::string baseUrl, uint32_t size, uint32_t flag)
        : m_accountId(accountId), m_baseUrl(std::move(baseUrl)), m_size(size), m_flag(flag) {}

    uint32_t AccountId() const { return m_accountId; }
    // UTF-8.
    const std::string& BaseUrl() const { return m_baseUrl; }
    uint32_t Size() const { return m_size; }
    uint32_t Flag() const { return m_flag; }

private:
    uint32_t m_accountId;
    std::string m_baseUrl;
    uint32_t m_size;
    uint32_t m_flag;
};

}  // namespace flguibackend::AccountPictureCache
