#include "Core/Network/SessionInformation/FLSessionInformation.h"
