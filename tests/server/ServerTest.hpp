/*
 * Gives the server tests a common fixture, and a matcher that tells a reply's problem when the
 * wanted code is not in it.
 */
#pragma once

#include "hosting/TestPlayer.hpp"
#include "testing/LogWatch.hpp"

#include <gmock/gmock.h>

namespace Ferrowind::Server
{
using namespace std::chrono_literals;
using Testing::Reach;
using Testing::TestPlayer;
using Testing::TestServer;

/// A fresh server and two new players. A logged error fails the test.
class ServerTest : public testing::Test
{
protected:
    explicit ServerTest(Reach reach = Reach::Embedded) : server(reach) {}
    ~ServerTest() override { EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()); }

    // Declared first, so that it is there while the server and the players are built.
    Testing::LogWatch log;
    TestServer server;
    TestPlayer ana{server};
    TestPlayer bia{server};
};

MATCHER_P(FailsWith, code, "")
{
    *result_listener << (arg.Ok() ? "a success" : arg.Problem());
    return arg.Is(code);
}
}
