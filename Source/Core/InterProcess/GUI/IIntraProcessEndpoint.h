#pragma once

namespace flinterprocessbase {

// The network side's end of the in-process channel; the user-interface IPC object is joined to it when the
// network core runs in the same process.
class IIntraProcessEndpoint {
public:
    virtual ~IIntraProcessEndpoint();
};

}  // namespace flinterprocessbase
