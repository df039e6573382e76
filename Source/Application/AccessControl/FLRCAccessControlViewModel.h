#pragma once

#include <cstdint>

#include "Application/AccessControl/FLAccessControlViewModel.h"

namespace flapplication {

// The remote-control rules of one side, in the view's numbering: access values 0 allowed, 1 after
// confirmation, 2 denied; kinds 0 client (outgoing sessions), 1 server (incoming sessions).
class FLRCAccessControlViewModel : public FLAccessControlViewModel {
public:
    ~FLRCAccessControlViewModel() override;

    virtual int64_t accessControlKind() const = 0;

    virtual int64_t accessControlType() const = 0;
    virtual void setAccessControlType(int64_t type) = 0;

    virtual int64_t fileTransferAccess() const = 0;
    virtual void setFileTransferAccess(int64_t access) = 0;
    virtual int64_t remoteControlAccess() const = 0;
    virtual void setRemoteControlAccess(int64_t access) = 0;
    virtual int64_t disableRemoteInputAccess() const = 0;
    virtual void setDisableRemoteInputAccess(int64_t access) = 0;
    virtual int64_t changeDirectionAccess() const = 0;
    virtual void setChangeDirectionAccess(int64_t access) = 0;
    virtual int64_t controlRemoteFLAccess() const = 0;
    virtual void setControlRemoteFLAccess(int64_t access) = 0;
    virtual int64_t allowVPNAccess() const = 0;
    virtual void setAllowVPNAccess(int64_t access) = 0;
    virtual int64_t allowPartnerViewDesktopAccess() const = 0;
    virtual void setAllowPartnerViewDesktopAccess(int64_t access) = 0;
    virtual int64_t shareMyFilesAccess() const = 0;
    virtual void setShareMyFilesAccess(int64_t access) = 0;
    virtual int64_t shareFilesWithMeAccess() const = 0;
    virtual void setShareFilesWithMeAccess(int64_t access) = 0;
    virtual int64_t printOnMyPrinterAccess() const = 0;
    virtual void setPrintOnMyPrinterAccess(int64_t access) = 0;
    virtual int64_t printOnRemotePrinterAccess() const = 0;
    virtual void setPrintOnRemotePrinterAccess(int64_t access) = 0;
    virtual int64_t executeScriptsAccess() const = 0;
    virtual void setExecuteScriptsAccess(int64_t access) = 0;

    virtual bool disableRemoteInputAtStart() const = 0;
    virtual void setDisableRemoteInputAtStart(bool disable) = 0;

protected:
    FLRCAccessControlViewModel() = default;
};

}  // namespace flapplication
