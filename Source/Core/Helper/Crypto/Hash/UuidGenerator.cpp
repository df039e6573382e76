#include "Core/Helper/Crypto/Hash/UuidGenerator.h"

#include "Core/Helper/Uuid/UuidUtils.h"

namespace flencrypt {

boost::uuids::uuid UuidGenerator::Generate() { return GenerateRandomUuid(); }

}  // namespace flencrypt
