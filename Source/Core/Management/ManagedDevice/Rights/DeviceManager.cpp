#include "Core/Management/ManagedDevice/Rights/DeviceManager.h"

#include <climits>

#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Management/ManagedDevice/Rights/RightNames.h"

namespace MDv2 {

namespace {

flstd::ByteArrayTuple ToTuple(const std::string& bytes) {
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())
        .ToByteArrayTuple();
}

}  // namespace

std::unique_ptr<DeviceManager> DeviceManager::FromBytes(const flstd::ByteArrayTuple& bytes) {
    flmd::proto::common::Manager message;
    const void* data = bytes.second ? bytes.second.get() : static_cast<const void*>("");
    const uint64_t length = bytes.second ? bytes.first : 0;
    if (length > static_cast<uint64_t>(INT_MAX) || !message.ParseFromArray(data, static_cast<int>(length))) {
        return nullptr;
    }

    // This program knows no names for the bits of rightsBits, so they grant nothing.
    std::vector<std::string> paths = RightsFromBits(message.rightsbits(), {});
    paths.insert(paths.end(), message.rights().begin(), message.rights().end());

    auto manager = std::make_unique<DeviceManager>(message);
    manager->AddRights(paths);
    return manager;
}

std::vector<std::string> DeviceManager::RightsFromBits(const std::string& bits,
                                                       std::span<const std::string_view> names) {
    std::vector<std::string> found;
    for (size_t i = 0; i < names.size() && i / 8 < bits.size(); ++i) {
        if ((static_cast<uint8_t>(bits[i / 8]) >> (i % 8)) & 1U) found.emplace_back(names[i]);
    }
    return found;
}

DeviceManager::DeviceManager(const flmd::proto::common::Manager& message) : m_message(message) {}

boost::uuids::uuid DeviceManager::GetId() const { return UuidFromString(m_message.managerid()); }

KeyThumbprint DeviceManager::GetKeyThumbprint() const {
    return KeyThumbprint{m_message.keythumbprinttype(), ToTuple(m_message.keythumbprint())};
}

flstd::ByteArrayTuple DeviceManager::GetHash() const {
    std::string serialized;
    if (!m_message.SerializeToString(&serialized)) return {};
    flencrypt::CryptoHashSHA2_256 hash;
    hash.UpdateString(serialized);
    return hash.FinalShared();
}

bool DeviceManager::HasRight(const std::string& path) const { return HasRight(RightsTree::SplitPath(path)); }

bool DeviceManager::HasRight(const std::vector<std::string>& components) const {
    // Callers always name a right; an empty list names none and is refused rather than matched as the
    // top of the tree (which every manager would hold).
    if (components.empty()) return false;
    if (components.front() == ScopeRightsManagement) {
        return m_rightsManagement.Match(std::span(components).subspan(1));
    }
    return m_rights.Match(components);
}

bool DeviceManager::CanManageRight(const std::string& path) const {
    return CanManageRight(RightsTree::SplitPath(path));
}

bool DeviceManager::CanManageRight(const std::vector<std::string>& components) const {
    return m_rightsManagement.Match(components);
}

void DeviceManager::AddRights(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const std::vector<std::string> components = RightsTree::SplitPath(path);
        if (components.front() == ScopeRightsManagement) {
            m_rightsManagement.Insert(std::span(components).subspan(1));
        } else {
            m_rights.Insert(components);
        }
    }
}

std::vector<std::string> DeviceManager::GetRights() const {
    std::vector<std::string> rights;
    if (m_rights.HasContent()) m_rights.Flatten(std::nullopt, rights);
    if (m_rightsManagement.HasContent())
        m_rightsManagement.Flatten(std::string(ScopeRightsManagement), rights);
    return rights;
}

flstd::ByteArrayTuple DeviceManager::Serialize() const {
    flmd::proto::common::Manager message;
    message.set_managerid(m_message.managerid());
    message.set_keythumbprint(m_message.keythumbprint());
    message.set_keythumbprinttype(m_message.keythumbprinttype());
    for (std::string& right : GetRights()) message.add_rights(std::move(right));
    std::string serialized;
    if (!message.SerializeToString(&serialized)) return {};
    return ToTuple(serialized);
}

}  // namespace MDv2
