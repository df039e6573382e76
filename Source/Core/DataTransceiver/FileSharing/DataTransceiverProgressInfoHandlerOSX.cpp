#include "Core/DataTransceiver/FileSharing/DataTransceiverProgressInfoHandlerOSX.h"

namespace flgui {

DataTransceiverProgressInfoHandlerOSX::DataTransceiverProgressInfoHandlerOSX() = default;

DataTransceiverProgressInfoHandlerOSX::~DataTransceiverProgressInfoHandlerOSX() = default;

}  // namespace flgui
