#include "Application/Shared/IBCommandSender.h"

namespace flcommandbroker {

IBCommandSender::~IBCommandSender() = default;

}  // namespace flcommandbroker
