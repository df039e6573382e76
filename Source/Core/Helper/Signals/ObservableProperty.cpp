#include "Core/Helper/Signals/ObservableProperty.h"

namespace flhelper {

template class ObservableProperty<bool>;
template class ObservableProperty<int>;
template class ObservableProperty<unsigned int>;
template class ObservableProperty<std::wstring>;
template class ObservableProperty<std::string>;

}  // namespace flhelper
