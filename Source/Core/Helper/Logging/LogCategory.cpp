#include "Core/Helper/Logging/LogCategory.h"

#include <boost/uuid/random_generator.hpp>

LogCategory::LogCategory() : m_id(boost::uuids::random_generator()()) {}
