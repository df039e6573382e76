#pragma once

#include <memory>

#include "Core/Helper/Statistics/IStatisticsWriter.h"

namespace flhelper {
namespace Statistics {

// Keeps the statistics writer alive: the process-wide hand-over holds it only weakly, so the writer lives
// exactly as long as the strong reference of its guard.
struct Guard {
    std::shared_ptr<IStatisticsWriter> writer;
    std::weak_ptr<IStatisticsWriter> weakWriter;
};

}  // namespace Statistics
}  // namespace flhelper
