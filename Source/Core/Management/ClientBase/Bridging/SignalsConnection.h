#pragma once

#include <boost/signals2/connection.hpp>
#include <memory>

namespace flclientbase {

// Holds one connection of a boost signal and cuts it when it goes.
class SignalsConnection {
public:
    static std::shared_ptr<SignalsConnection> signalsConnectionWithConnection(
        const boost::signals2::connection& connection);

    explicit SignalsConnection(const boost::signals2::connection& connection);
    // Disconnects.
    ~SignalsConnection();

    SignalsConnection(const SignalsConnection&) = delete;
    SignalsConnection& operator=(const SignalsConnection&) = delete;

    // Disconnects the held connection; again does nothing.
    void disconnectConnection();

private:
    boost::signals2::scoped_connection m_connection;
};

}  // namespace flclientbase
