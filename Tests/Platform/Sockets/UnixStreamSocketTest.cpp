#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "Platform/Sockets/UnixStreamListener.h"
#include "Platform/Sockets/UnixStreamSocket.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::UnixStreamListener;
using flplatform::UnixStreamSocket;

TEST(UnixStreamSocket, ConnectToAMissingSocketFails) {
    fltest::TemporaryDirectory folder;
    std::error_code error;
    EXPECT_EQ(UnixStreamSocket::Connect(folder.Path() + "/none.socket", error), nullptr);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(UnixStreamSocket, PathsThatFitNoSocketAddressAreRefused) {
    for (const std::string& path : {std::string(), std::string(200, 'a'), std::string("/tmp/a\0b", 8)}) {
        std::error_code error;
        EXPECT_EQ(UnixStreamSocket::Connect(path, error), nullptr) << path.size();
        EXPECT_EQ(error, std::errc::filename_too_long);
        EXPECT_EQ(UnixStreamListener::Listen(path, error), nullptr) << path.size();
    }
}

TEST(UnixStreamSocket, BothSidesSeeEachOthersUidAndExchangeBytes) {
    fltest::TemporaryDirectory folder;
    std::error_code error;
    auto listener = UnixStreamListener::Listen(folder.Path() + "/peer.socket", error);
    ASSERT_NE(listener, nullptr) << error.message();

    std::unique_ptr<UnixStreamSocket> accepted;
    std::thread server([&] { accepted = listener->Accept(); });
    auto client = UnixStreamSocket::Connect(listener->Path(), error);
    server.join();
    ASSERT_NE(client, nullptr) << error.message();
    ASSERT_NE(accepted, nullptr);

    EXPECT_EQ(client->PeerUid(), static_cast<uint32_t>(::geteuid()));
    EXPECT_EQ(accepted->PeerUid(), static_cast<uint32_t>(::geteuid()));

    const std::string sent(100000, 'x');  // more than one socket buffer's worth
    std::string received(sent.size(), '\0');
    std::thread reader([&] {
        std::error_code readError;
        EXPECT_TRUE(accepted->ReceiveExact(received.data(), received.size(), readError));
    });
    std::error_code sendError;
    EXPECT_TRUE(client->SendAll(sent.data(), sent.size(), sendError)) << sendError.message();
    reader.join();
    EXPECT_EQ(received, sent);
}

TEST(UnixStreamSocket, ReceiveReportsAPeerThatClosedEarly) {
    fltest::TemporaryDirectory folder;
    std::error_code error;
    auto listener = UnixStreamListener::Listen(folder.Path() + "/peer.socket", error);
    ASSERT_NE(listener, nullptr);
    std::thread server([&] {
        auto accepted = listener->Accept();
        ASSERT_NE(accepted, nullptr);
        std::error_code serverError;
        EXPECT_TRUE(accepted->SendAll("ab", 2, serverError));
    });  // closes after two bytes
    auto client = UnixStreamSocket::Connect(listener->Path(), error);
    server.join();
    ASSERT_NE(client, nullptr);
    char buffer[4];
    std::error_code receiveError;
    EXPECT_FALSE(client->ReceiveExact(buffer, sizeof(buffer), receiveError));
    EXPECT_EQ(receiveError, std::errc::connection_aborted);
    // Sending into the closed connection fails instead of raising SIGPIPE.
    std::error_code sendError;
    const std::string big(1 << 20, 'y');
    EXPECT_FALSE(client->SendAll(big.data(), big.size(), sendError));
}

TEST(UnixStreamListener, SocketFileIsPrivateReplacesOnlyStaleSocketsAndIsRemoved) {
    fltest::TemporaryDirectory folder;
    const std::string path = folder.Path() + "/peer.socket";
    std::error_code error;
    {
        auto listener = UnixStreamListener::Listen(path, error);
        ASSERT_NE(listener, nullptr);
        struct stat status {};
        ASSERT_EQ(::lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISSOCK(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    struct stat status {};
    EXPECT_NE(::lstat(path.c_str(), &status), 0);

    const std::string regular = folder.Path() + "/regular";
    std::ofstream(regular) << "keep";
    EXPECT_EQ(UnixStreamListener::Listen(regular, error), nullptr);
    EXPECT_EQ(error, std::errc::file_exists);
    std::ifstream in(regular);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
}

TEST(UnixStreamListener, StopEndsABlockedAccept) {
    fltest::TemporaryDirectory folder;
    std::error_code error;
    auto listener = UnixStreamListener::Listen(folder.Path() + "/peer.socket", error);
    ASSERT_NE(listener, nullptr);
    std::unique_ptr<UnixStreamSocket> accepted = std::make_unique<UnixStreamSocket>(-1);
    std::thread server([&] { accepted = listener->Accept(); });
    listener->Stop();
    server.join();
    EXPECT_EQ(accepted, nullptr);
}

}  // namespace
