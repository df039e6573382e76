#pragma once

namespace flgui {

// Asks the user what to do when a received file's name is taken. Not built yet: a stand-in that the
// file-sharing side will fill.
class DataTransceiverConflictHandlerImpl {
public:
    DataTransceiverConflictHandlerImpl();
    virtual ~DataTransceiverConflictHandlerImpl();

    DataTransceiverConflictHandlerImpl(const DataTransceiverConflictHandlerImpl&) = delete;
    DataTransceiverConflictHandlerImpl& operator=(const DataTransceiverConflictHandlerImpl&) = delete;
};

}  // namespace flgui
