// The work counter: what counts, and for how long.

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <functional>
#include <memory>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioIOServiceRef.h"
#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Time/CountedCall.h"
#include "Platform/Time/HandlerScope.h"
#include "Platform/Time/WorkCounter.h"
#include "Platform/Time/WorkTicket.h"

namespace {

using flplatform::WorkCounter;
using Kind = flplatform::WorkCounter::Kind;

std::size_t Handlers() { return WorkCounter::Count(Kind::Handler); }

TEST(WorkCounterTest, TicketsCountOncePerCopyAndMovesHandTheUnitOver) {
    const std::size_t base = Handlers();
    const std::uint64_t falls = WorkCounter::Falls();
    {
        flplatform::WorkTicket ticket(Kind::Handler);
        EXPECT_EQ(Handlers(), base + 1);
        flplatform::WorkTicket copy(ticket);
        EXPECT_EQ(Handlers(), base + 2);
        flplatform::WorkTicket moved(std::move(copy));
        EXPECT_EQ(Handlers(), base + 2);
        copy = ticket;  // a moved-from ticket counts again when assigned
        EXPECT_EQ(Handlers(), base + 3);
        ticket = std::move(moved);  // the unit `ticket` held falls
        EXPECT_EQ(Handlers(), base + 2);
    }
    EXPECT_EQ(Handlers(), base);
    EXPECT_EQ(WorkCounter::Falls(), falls + 3);
    EXPECT_EQ(WorkCounter::Count(Kind::MainLoop), 0u);
}

TEST(WorkCounterTest, ACountedCallCountsUntilItAndWhatItHoldsAreGone) {
    const std::size_t base = Handlers();
    bool heldWhileCounted = false;
    struct Probe {
        std::function<void()> onDestroy;
        ~Probe() {
            if (onDestroy) onDestroy();
        }
    };
    auto probe = std::make_shared<Probe>();
    probe->onDestroy = [&] { heldWhileCounted = Handlers() == base + 1; };
    bool inHandler = false;
    {
        auto call = flplatform::MakeCounted([probe, &inHandler] { inHandler = WorkCounter::InHandler(); });
        probe.reset();
        EXPECT_EQ(Handlers(), base + 1);
        EXPECT_FALSE(WorkCounter::InHandler());
        call();
        EXPECT_TRUE(inHandler);
        EXPECT_FALSE(WorkCounter::InHandler());
        EXPECT_EQ(Handlers(), base + 1);  // ran, but not yet destroyed
    }
    EXPECT_TRUE(heldWhileCounted);  // its captures went first
    EXPECT_EQ(Handlers(), base);
}

TEST(WorkCounterTest, HandlerScopesNest) {
    EXPECT_FALSE(WorkCounter::InHandler());
    {
        flplatform::HandlerScope outer;
        {
            flplatform::HandlerScope inner;
            EXPECT_EQ(flplatform::HandlerScope::Depth(), 2);
        }
        EXPECT_TRUE(WorkCounter::InHandler());
    }
    EXPECT_FALSE(WorkCounter::InHandler());
}

TEST(WorkCounterTest, QueuedCallsCountUntilTheyRunOrAreDropped) {
    const std::size_t base = Handlers();
    int ran = 0;
    {
        boost::asio::io_context io;
        auto strand = std::make_shared<flasyncwrapper::AsioStrand>(io);
        flasyncwrapper::AsioIOServiceRef service(io);
        strand->Post([&] { ++ran; });
        strand->Dispatch([&] { ++ran; });
        service.Post([&] { ++ran; });
        flasyncwrapper::AsioStrand::PostThroughService(strand, [&] { ++ran; });
        boost::asio::post(strand->GetAsioStrand(), [&] { ++ran; });
        // A raw post is not counted.
        boost::asio::post(io, [&] { ++ran; });
        EXPECT_EQ(Handlers(), base + 5);
        io.run();
        EXPECT_EQ(ran, 6);
        EXPECT_EQ(Handlers(), base);
        // Dropped with the io_context, unrun.
        io.restart();
        strand->Post([&] { ++ran; });
        service.Post([&] { ++ran; });
        EXPECT_EQ(Handlers(), base + 2);
    }
    EXPECT_EQ(ran, 6);
    EXPECT_EQ(Handlers(), base);
}

TEST(WorkCounterTest, OnlyTheProcessWideMainLoopCountsItsCalls) {
    flplatform::MainLoop::Main().ResetForTests();
    flplatform::MainLoop own;
    own.Post([] {});
    EXPECT_EQ(WorkCounter::Count(Kind::MainLoop), 0u);
    bool inHandler = false;
    flplatform::MainLoop::Main().Post([&] { inHandler = WorkCounter::InHandler(); });
    flplatform::MainLoop::Main().Post([] {});
    EXPECT_EQ(WorkCounter::Count(Kind::MainLoop), 2u);
    EXPECT_EQ(flplatform::MainLoop::Main().RunPending(), 2u);
    EXPECT_TRUE(inHandler);
    EXPECT_EQ(WorkCounter::Count(Kind::MainLoop), 0u);
    flplatform::MainLoop::Main().Post([] {});
    flplatform::MainLoop::Main().ResetForTests();  // dropped calls stop counting
    EXPECT_EQ(WorkCounter::Count(Kind::MainLoop), 0u);
}

}  // namespace
