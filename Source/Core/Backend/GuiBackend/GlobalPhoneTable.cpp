#include "Core/Backend/GuiBackend/GlobalPhoneTable.h"

#include <utility>

namespace flguibackend {

namespace {

class InertGlobalPhoneTable : public GlobalPhoneTable {
public:
};

GlobalPhoneTable::Creator& Installed() {
    static GlobalPhoneTable::Creator creator;
    return creator;
}

}  // namespace

GlobalPhoneTable::~GlobalPhoneTable() = default;

std::shared_ptr<GlobalPhoneTable> GlobalPhoneTable::Create(
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (Installed()) return Installed()(std::move(interProcess));
    return std::make_shared<InertGlobalPhoneTable>();
}

void GlobalPhoneTable::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flguibackend
