#pragma once

#include <vector>

namespace flauthentication {

// The collector of one incoming connection's authentication statistics: the incoming-authentication steps
// report what happened, and SendAndReset turns it into one statistics event. Used by one authentication at a
// time.
class IAuthenticationInfoStatisticsServer {
public:
    virtual ~IAuthenticationInfoStatisticsServer();

    // Sends what was collected (the action, the partner and the result) and starts empty again.
    virtual void SendAndReset(int actionId, int partnerId, int result) = 0;
    // The refusal reason of the connection check.
    virtual void SetInfoField4(int value) = 0;
    // The number of attempts allowed in the current round.
    virtual void SetInfoField5(int value) = 0;
    // The authentication type of the current attempt.
    virtual void SetTryField1(int value) = 0;
    // The retry counter of the current attempt.
    virtual void SetTryField2(int value) = 0;
    // Why the current attempt is a retry.
    virtual void SetTryField3(int value) = 0;
    // Which password the current attempt used.
    virtual void SetTryField6(int value) = 0;
    // The seconds the partner is blocked.
    virtual void SetInfoField8(int value) = 0;
    // The blocking round.
    virtual void SetInfoField9(int value) = 0;
    // The authentication types offered in a challenge.
    virtual void AddInfoField7Values(const std::vector<int>& values) = 0;
    // The position of the matching password of the current attempt.
    virtual void SetTryField4(int value) = 0;
    // The number of passwords the current attempt was checked against.
    virtual void SetTryField5(int value) = 0;
    // Ends the current attempt.
    virtual void CloseTry() = 0;
};

}  // namespace flauthentication
