#pragma once

namespace flgui {

// Shows the progress of a session's file transfers. Not built yet: a stand-in that the file-sharing side will
// fill.
class DataTransceiverProgressInfoHandlerOSX {
public:
    DataTransceiverProgressInfoHandlerOSX();
    virtual ~DataTransceiverProgressInfoHandlerOSX();

    DataTransceiverProgressInfoHandlerOSX(const DataTransceiverProgressInfoHandlerOSX&) = delete;
    DataTransceiverProgressInfoHandlerOSX& operator=(const DataTransceiverProgressInfoHandlerOSX&) = delete;
};

}  // namespace flgui
