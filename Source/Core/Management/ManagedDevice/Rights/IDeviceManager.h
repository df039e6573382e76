#pragma once

#include <boost/uuid/uuid.hpp>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Management/ManagedDevice/Rights/KeyThumbprint.h"

namespace MDv2 {

// A manager of the device: its identity, its key thumbprint and the rights it holds.
class IDeviceManager {
public:
    virtual ~IDeviceManager() = default;

    virtual boost::uuids::uuid GetId() const = 0;
    virtual KeyThumbprint GetKeyThumbprint() const = 0;
    virtual flstd::ByteArrayTuple GetHash() const = 0;
    virtual bool HasRight(const std::string& path) const = 0;
    virtual bool HasRight(const std::vector<std::string>& components) const = 0;
    virtual bool CanManageRight(const std::string& path) const = 0;
    virtual bool CanManageRight(const std::vector<std::string>& components) const = 0;
    virtual void AddRights(const std::vector<std::string>& paths) = 0;
    virtual std::vector<std::string> GetRights() const = 0;
    virtual flstd::ByteArrayTuple Serialize() const = 0;
};

}  // namespace MDv2
