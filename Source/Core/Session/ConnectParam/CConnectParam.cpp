#include "Core/Session/ConnectParam/CConnectParam.h"
