#pragma once

namespace flgui {

// The log window of a session's file transfers. Not built yet: a stand-in that the file-sharing side will
// fill.
class DataTransceiverLogWindowOSX {
public:
    DataTransceiverLogWindowOSX();
    virtual ~DataTransceiverLogWindowOSX();

    DataTransceiverLogWindowOSX(const DataTransceiverLogWindowOSX&) = delete;
    DataTransceiverLogWindowOSX& operator=(const DataTransceiverLogWindowOSX&) = delete;
};

}  // namespace flgui
