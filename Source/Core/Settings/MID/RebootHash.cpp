#include "Core/Settings/MID/RebootHash.h"

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/string_generator.hpp>
#include <optional>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Platform/MachineIdentity/BootId.h"

namespace flmid {

namespace {

// The name space of the reboot hash: a fixed UUID of this program, so the hash of a boot id here matches
// no other program's.
const boost::uuids::uuid& RebootHashNamespace() {
    static const boost::uuids::uuid space =
        boost::uuids::string_generator()(std::string("6f1c2a8e-4b7d-4e53-9a0f-3d2c8b5e71a4"));
    return space;
}

}  // namespace

RebootHash::RebootHash() {
    const std::optional<std::string> bootId = flplatform::BootId::Read();
    if (bootId) {
        m_uuid = FromBootId(*bootId);
    } else {
        LogText(L"RebootHash: no boot id, using a random value for this run", 300);
        m_uuid = GenerateRandomUuid();
    }
}

boost::uuids::uuid RebootHash::FromBootId(const std::string& bootId) {
    boost::uuids::name_generator_sha1 generator(RebootHashNamespace());
    return generator(bootId);
}

std::wstring RebootHash::GetText() const { return UuidToString(m_uuid, UuidFormPlain); }

}  // namespace flmid
