#include "vorn/platform/sockets.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace vorn::platform;

// A connected pair; the peer writes its bytes after a pause, so that a wait
// that ended by its deadline has seen nothing.
class SocketWaitTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, myEnds)); }
  void TearDown() override {
    if (myPeer.joinable()) myPeer.join();
    close(myEnds[0]);
    if (myEnds[1] >= 0) close(myEnds[1]);
  }
  void PeerWritesLater(const std::string& bytes, std::chrono::milliseconds pause) {
    const int end = myEnds[1];
    myPeer = std::thread([end, bytes, pause]() {
      std::this_thread::sleep_for(pause);
      if (write(end, bytes.data(), bytes.size()) < 0) return;
    });
  }

  int myEnds[2] = {-1, -1};
  std::thread myPeer;
};

// However little time a deadline has left (less than a millisecond, or
// none), the wait ends by it; only NoDeadline waits for the peer.
TEST_F(SocketWaitTest, AReceiveEndsByItsDeadlineHoweverCloseAndWaitsWithoutOne) {
  PeerWritesLater("hello", std::chrono::milliseconds(1000));
  const struct {
    const char* what;
    SocketDeadline deadline;
  } bounded[] = {
      {"passed", std::chrono::steady_clock::now() - std::chrono::seconds(1)},
      {"now", std::chrono::steady_clock::now()},
      {"half a millisecond", std::chrono::steady_clock::now() + std::chrono::microseconds(500)},
      {"one millisecond", DeadlineIn(1)},
  };
  char buffer[16];
  for (const auto& c : bounded) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(-1, Receive(myEnds[0], buffer, sizeof buffer, c.deadline));
  }
  ASSERT_EQ(5, Receive(myEnds[0], buffer, sizeof buffer, NoDeadline()));
  EXPECT_EQ("hello", std::string(buffer, 5));
}

// Bytes the peer has already written are read whatever the deadline: a
// wait with under a millisecond left, or none, does not give up before it
// has looked.
TEST_F(SocketWaitTest, BytesAlreadyThereAreReturnedHoweverLittleTimeIsLeft) {
  const struct {
    const char* what;
    SocketDeadline deadline;
  } cases[] = {
      {"passed", std::chrono::steady_clock::now() - std::chrono::seconds(1)},
      {"now", std::chrono::steady_clock::now()},
      {"half a millisecond", std::chrono::steady_clock::now() + std::chrono::microseconds(500)},
      {"one millisecond", DeadlineIn(1)},
      {"none", NoDeadline()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = std::string("bytes for ") + c.what;
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(myEnds[1], bytes.data(), bytes.size()));
    char buffer[64];
    ASSERT_EQ(static_cast<int>(bytes.size()), Receive(myEnds[0], buffer, sizeof buffer, c.deadline));
    EXPECT_EQ(bytes, std::string(buffer, bytes.size()));
  }
  // A peer that has closed is seen at once too.
  close(myEnds[1]);
  myEnds[1] = -1;
  char buffer[4];
  EXPECT_EQ(0, Receive(myEnds[0], buffer, sizeof buffer, std::chrono::steady_clock::now()));
}

TEST_F(SocketWaitTest, ASendWithinItsDeadlineOrWithoutOneHandsEveryByteOver) {
  const std::string bytes(100, 'x');
  EXPECT_EQ(100, SendAll(myEnds[0], bytes.data(), 100, NoDeadline()));
  EXPECT_EQ(100, SendAll(myEnds[0], bytes.data(), 100, DeadlineIn(10000)));
  EXPECT_EQ(-1, SendAll(myEnds[0], bytes.data(), 100, std::chrono::steady_clock::now() - std::chrono::seconds(1)));
  char buffer[300];
  EXPECT_EQ(200, Receive(myEnds[1], buffer, sizeof buffer, NoDeadline()));
}

}  // namespace
