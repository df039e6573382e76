#include "Core/Settings/MID/IMID.h"

namespace flmid {

IMID::~IMID() = default;

}  // namespace flmid
