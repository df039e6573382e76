#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/local/stream_protocol.hpp>

#include "Platform/LocalSocket/PeerCredentials.h"

namespace {

TEST(PeerCredentialsTest, EitherEndOfAConnectedPairReportsThisProcess) {
    boost::asio::io_context io;
    boost::asio::local::stream_protocol::socket first(io);
    boost::asio::local::stream_protocol::socket second(io);
    boost::asio::local::connect_pair(first, second);

    for (auto* socket : {&first, &second}) {
        const auto credentials = flplatform::PeerCredentials::Read(socket->native_handle());
        ASSERT_TRUE(credentials.has_value());
        EXPECT_EQ(credentials->pid, static_cast<int32_t>(::getpid()));
        EXPECT_EQ(credentials->uid, static_cast<uint32_t>(::getuid()));
        EXPECT_EQ(credentials->gid, static_cast<uint32_t>(::getgid()));
    }
}

TEST(PeerCredentialsTest, NoConnectedSocketGivesNothing) {
    boost::asio::io_context io;
    boost::asio::local::stream_protocol::socket unconnected(io);
    unconnected.open();
    EXPECT_FALSE(flplatform::PeerCredentials::Read(unconnected.native_handle()).has_value());
    EXPECT_FALSE(flplatform::PeerCredentials::Read(-1).has_value());
}

}  // namespace
