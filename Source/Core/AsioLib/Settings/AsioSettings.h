#pragma once

#include <atomic>
#include <boost/asio/ip/address.hpp>
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Core/Settings/ClientSettings/ClientSettings.h"

namespace flasiolib {

// The settings object of the transport: the client settings plus the transport's own keys (listen
// addresses, connection limits, denial-of-service limits, keep-alive and stream tuning ...). Five integer
// settings and the external listen address are kept ready for the hot paths and follow every change of
// their keys. The machine settings derive from it.
//
// Any thread may call. The cached integers are read without a lock; the external address and the text it
// came from are guarded by a mutex of their own.
class AsioSettings : public flclientbase::ClientSettings {
public:
    // The level of the line that tells how many external addresses were found when there was not exactly one.
    static constexpr int FindExternalIPLogLevel = 200;

    // Over the product's any-user settings storage. Registers the transport keys after the client keys,
    // then sets up the caches.
    AsioSettings(const std::wstring& name, flsettings::PropertyFlags flags, const ConverterList& converters,
                 flsettings::RegistryView view = flsettings::RegistryView::Default);
    // The same over a given storage (it may be empty: values then live in memory only).
    AsioSettings(const std::wstring& name, flsettings::PropertyFlags flags, const ConverterList& converters,
                 flsettings::RegistryView view, std::shared_ptr<flsettings::IStorage> storage,
                 bool machineDomainStorage);
    ~AsioSettings() override;

    // The cached integers.
    int32_t GetRemoteSessionChunkSize() const noexcept { return m_remoteSessionChunkSize.load(); }
    uint32_t GetKeepAliveSessionMaxSend() const noexcept { return m_keepAliveSessionMaxSend.load(); }
    uint32_t GetKeepAliveSessionChunkSize() const noexcept { return m_keepAliveSessionChunkSize.load(); }
    uint32_t GetAckAfterNumCmds() const noexcept { return m_ackAfterNumCmds.load(); }
    uint32_t GetMaxDataPerRouterCmd() const noexcept { return m_maxDataPerRouterCmd.load(); }

    // The address derived from "ExternalListenIP": the address the text holds (unspecified when it holds
    // none); for an empty text the one local address outside the private and local networks, or the
    // unspecified address when there is not exactly one.
    boost::asio::ip::address GetExternalIP() const;
    // The "ExternalListenIP" text the address was derived from.
    std::wstring GetExternalListenIPText() const;

    // Whether the client may run in the local network only. The transport allows it; the machine settings
    // decide per edition.
    virtual bool IsLanOnlyAllowed() const;

private:
    void RegisterAsioProperties();
    void SetUpCaches();
    void UpdateExternalIP();
    boost::asio::ip::address FindExternalIP() const;

    std::atomic<int32_t> m_remoteSessionChunkSize{0};
    std::atomic<uint32_t> m_keepAliveSessionMaxSend{0};
    std::atomic<uint32_t> m_keepAliveSessionChunkSize{0};
    std::atomic<uint32_t> m_ackAfterNumCmds{0};
    std::atomic<uint32_t> m_maxDataPerRouterCmd{0};

    mutable std::mutex m_externalIPMutex;
    std::wstring m_externalListenIPText;
    boost::asio::ip::address m_externalIP;

    // Dropped before the base's property handler goes.
    std::vector<boost::signals2::scoped_connection> m_connections;
};

}  // namespace flasiolib
