#include "Core/DataTransceiver/FileSharing/DataTransceiverConflictHandlerImpl.h"

namespace flgui {

DataTransceiverConflictHandlerImpl::DataTransceiverConflictHandlerImpl() = default;

DataTransceiverConflictHandlerImpl::~DataTransceiverConflictHandlerImpl() = default;

}  // namespace flgui
