#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Authorization/IAuthorizationRightsStore.h"

namespace flplatform {

// A rights store held in memory, for tests: definitions set by the test, settable statuses for the read,
// the authorization and the write, a settable answer about the plug-in bundle, and counts of what was
// asked. A right never set reads with kRightNotFound. Any thread may call.
class InMemoryAuthorizationRightsStore : public IAuthorizationRightsStore {
public:
    // The database's answer for an unknown right.
    static constexpr int32_t kRightNotFound = -60005;

    int32_t GetRight(const std::string& right, Json::Value& definition) override;
    int32_t CreateAuthorization() override;
    int32_t SetRight(const std::string& right, const Json::Value& definition) override;
    void FreeAuthorization() override;
    bool PluginBundleExists(const std::string& path) override;

    // Test controls.
    void PutRight(const std::string& right, const Json::Value& definition);
    std::optional<Json::Value> Right(const std::string& right) const;
    // A status other than kSuccess makes every read (write, authorization) fail with it.
    void SetReadStatus(int32_t status);
    void SetWriteStatus(int32_t status);
    void SetCreateStatus(int32_t status);
    void SetPluginBundleExists(bool exists);

    int WriteCount() const;
    // Authorizations made and not yet released.
    int OpenAuthorizations() const;
    // The path last asked about.
    std::string LastBundlePath() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Json::Value> m_rights;
    int32_t m_readStatus = kSuccess;
    int32_t m_writeStatus = kSuccess;
    int32_t m_createStatus = kSuccess;
    bool m_bundleExists = true;
    int m_writes = 0;
    int m_openAuthorizations = 0;
    std::string m_lastBundlePath;
};

}  // namespace flplatform
