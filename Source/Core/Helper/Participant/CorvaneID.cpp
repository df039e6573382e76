#include "Core/Helper/Participant/CorvaneID.h"

namespace flhelper {

std::wstring CorvaneID::ToString() const { return std::to_wstring(m_value); }

std::wostream& operator<<(std::wostream& stream, const CorvaneID& id) { return stream << id.ToString(); }

}  // namespace flhelper
