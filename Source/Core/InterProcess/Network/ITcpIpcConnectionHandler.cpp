#include "Core/InterProcess/Network/ITcpIpcConnectionHandler.h"
