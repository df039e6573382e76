#include "Core/UIModels/Makers/ICreativeMessageBoxUIModel.h"

namespace fluimodels {

ICreativeMessageBoxUIModel::~ICreativeMessageBoxUIModel() = default;

}  // namespace fluimodels
