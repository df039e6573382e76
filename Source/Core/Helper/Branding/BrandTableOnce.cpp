#include "Core/Helper/Branding/BrandTableOnce.h"

#include <utility>

namespace flbranding {

BrandTableOnce::BrandTableOnce(InputsSource inputs) : m_inputs(std::move(inputs)) {}

const BrandTable& BrandTableOnce::Ensure() {
    if (const BrandTable* table = m_built.load(std::memory_order_acquire)) return *table;

    std::lock_guard lock(m_buildMutex);
    if (const BrandTable* table = m_built.load(std::memory_order_relaxed)) return *table;
    // Build completely before publishing: a throw leaves both members as they were.
    BrandTable table = BuildBrandTable(m_inputs());
    m_table.emplace(std::move(table));
    m_built.store(&*m_table, std::memory_order_release);
    return *m_table;
}

bool BrandTableOnce::IsBuilt() const { return m_built.load(std::memory_order_acquire) != nullptr; }

}  // namespace flbranding
