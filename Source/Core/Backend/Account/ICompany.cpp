#include "Core/Backend/Account/ICompany.h"

namespace flaccount {

ICompany::~ICompany() = default;

}  // namespace flaccount
