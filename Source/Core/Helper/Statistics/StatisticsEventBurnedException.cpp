#include "Core/Helper/Statistics/StatisticsEventBurnedException.h"

#include <algorithm>

namespace flhelper {
namespace {

std::string Readable(std::string key) {
    std::replace(key.begin(), key.end(), '\x1F', '-');
    return key;
}

}  // namespace

StatisticsEventBurnedException::StatisticsEventBurnedException(const std::string& key)
    : flstd::CException(Readable(key)) {}

}  // namespace flhelper
