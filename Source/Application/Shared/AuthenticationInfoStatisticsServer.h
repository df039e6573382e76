#pragma once

#include <vector>

#include "Core/Authentication/Interface/IAuthenticationInfoStatisticsServer.h"
#include "StatisticsEvents/FL/Common/AuthenticationInfosServer.pb.h"

namespace flshared {

// Collects what one incoming authentication reports into one AuthenticationInfosServer message, one try
// entry per attempt, and sends it as the event FL-SH-LOGIN-SRV. One collector per incoming connection,
// used by one authentication at a time: no lock.
class AuthenticationInfoStatisticsServer : public flauthentication::IAuthenticationInfoStatisticsServer {
public:
    AuthenticationInfoStatisticsServer();
    ~AuthenticationInfoStatisticsServer() override;

    // Field 10 = result, closes a pending try, field 1 = action, field 3 = partner, fills the core data
    // (field 2), sends the message (nothing is sent without a statistics writer) and clears it.
    void SendAndReset(int actionId, int partnerId, int result) override;
    void SetInfoField4(int value) override;
    // Stores value - 1.
    void SetInfoField5(int value) override;
    void SetTryField1(int value) override;
    void SetTryField2(int value) override;
    void SetTryField3(int value) override;
    void SetTryField6(int value) override;
    void SetInfoField8(int value) override;
    void SetInfoField9(int value) override;
    void AddInfoField7Values(const std::vector<int>& values) override;
    void SetTryField4(int value) override;
    void SetTryField5(int value) override;
    // Appends the pending try to field 6 and starts a new one; nothing when no try is pending.
    void CloseTry() override;

    // What was collected so far.
    const statisticsevents::fl::common::AuthenticationInfosServer& GetMessage() const { return m_message; }
    bool IsTryPending() const { return m_tryPending; }

private:
    using Message = statisticsevents::fl::common::AuthenticationInfosServer;
    using Try = statisticsevents::fl::common::AuthenticationInfosServer_AuthenticationTryServer;

    Message m_message;
    Try m_try;
    bool m_tryPending = false;
};

}  // namespace flshared
