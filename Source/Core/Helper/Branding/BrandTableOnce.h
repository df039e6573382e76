#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

#include "Core/Helper/Branding/BrandTable.h"

namespace flbranding {

// Builds a brand table on first use and keeps it. Concurrent first callers wait for the one build; later
// calls return without locking. When reading the inputs or building throws, the exception reaches the
// caller and the table stays unbuilt, so the next call tries again.
class BrandTableOnce {
public:
    using InputsSource = std::function<BrandInputs()>;

    explicit BrandTableOnce(InputsSource inputs);
    BrandTableOnce(const BrandTableOnce&) = delete;
    BrandTableOnce& operator=(const BrandTableOnce&) = delete;

    // The table; builds it first when it is not built yet.
    const BrandTable& Ensure();
    bool IsBuilt() const;

private:
    InputsSource m_inputs;
    std::mutex m_buildMutex;
    std::optional<BrandTable> m_table;
    std::atomic<const BrandTable*> m_built{nullptr};
};

}  // namespace flbranding
