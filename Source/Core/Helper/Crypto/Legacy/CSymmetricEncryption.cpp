#include "Core/Helper/Crypto/Legacy/CSymmetricEncryption.h"

namespace flhelper {

CSymmetricEncryption::~CSymmetricEncryption() = default;

}  // namespace flhelper
