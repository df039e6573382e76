#include "Core/DataTransceiver/FileSharing/DataTransceiverLogWindowOSX.h"

namespace flgui {

DataTransceiverLogWindowOSX::DataTransceiverLogWindowOSX() = default;

DataTransceiverLogWindowOSX::~DataTransceiverLogWindowOSX() = default;

}  // namespace flgui
