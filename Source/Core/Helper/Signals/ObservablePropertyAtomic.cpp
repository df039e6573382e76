#include "Core/Helper/Signals/ObservablePropertyAtomic.h"

namespace flhelper {

template class ObservablePropertyAtomic<bool>;
template class ObservablePropertyAtomic<int>;
template class ObservablePropertyAtomic<unsigned int>;
template class ObservablePropertyAtomic<std::wstring>;
template class ObservablePropertyAtomic<std::string>;

}  // namespace flhelper
