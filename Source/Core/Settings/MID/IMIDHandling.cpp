#include "Core/Settings/MID/IMIDHandling.h"

namespace flmid {

IMIDHandling::~IMIDHandling() = default;

}  // namespace flmid
