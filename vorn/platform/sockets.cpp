/*
 * Wraps POSIX sockets so every wait is bounded by a steady-clock deadline. Sends and receives are
 * non-blocking calls, and WaitUntil polls the socket between them, recomputing the time left on
 * each turn so signals do not stretch the wait.
 */
#include "vorn/platform/sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace vorn {
namespace platform {

namespace {

typedef std::chrono::steady_clock CClock;

// Waits until the socket is ready for `events` (or has failed, which the
// following call reports); false when the deadline passes first.
bool WaitUntil(SocketHandle socket, short events, SocketDeadline deadline) {
  for (;;) {
    // -1 makes poll wait without a limit.
    int wait = -1;
    if (deadline != NoDeadline()) {
      // Rounded up: a fraction of a millisecond left is still a wait.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - CClock::now());
      if (left.count() <= 0) return false;
      // poll takes an int, so a far deadline is capped at INT_MAX milliseconds and waited for
      // again.
      wait = static_cast<int>(std::min<long long>(left.count(), INT_MAX));
    }
    pollfd p;
    p.fd = socket;
    p.events = events;
    p.revents = 0;
    const int ready = poll(&p, 1, wait);
    if (ready > 0) return true;
    // A poll error other than EINTR returns true so the next send or recv reports it; a timeout or
    // EINTR loops and recomputes the time left.
    if (ready < 0 && errno != EINTR) return true;
  }
}

// EINTR counts as would-block so an interrupted call is simply tried again.
bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

SocketDeadline DeadlineIn(int milliseconds) { return CClock::now() + std::chrono::milliseconds(milliseconds); }

int SocketStartup() { return 0; }

void SocketCleanup() {}

SocketHandle CreateTcpSocket() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  return s < 0 ? INVALID_SOCKET_HANDLE : s;
}

bool ResolveHostIPv4(const std::string& host, uint32_t& address) {
  if (host.empty()) return false;
  addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
  // Only the first result is used, and the address stays in network byte order for ConnectSocket.
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(found);
  return true;
}

void SetSocketTimeout(SocketHandle socket, int milliseconds) {
  if (socket == INVALID_SOCKET_HANDLE || milliseconds <= 0) return;
  timeval t;
  // 2500 ms becomes 2 seconds and 500000 microseconds.
  t.tv_sec = milliseconds / 1000;
  t.tv_usec = (milliseconds % 1000) * 1000;
  // The send timeout bounds connect on Linux; sending and receiving keep
  // their own bounds.
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof(t));
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof(t));
}

int ConnectSocket(SocketHandle socket, uint32_t address, uint16_t port) {
  if (socket == INVALID_SOCKET_HANDLE) return -1;
  sockaddr_in to;
  std::memset(&to, 0, sizeof(to));
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = address;
  int result;
  do {
    result = connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : -1;
}

int SendAll(SocketHandle socket, const char* data, int size, SocketDeadline deadline) {
  if (socket == INVALID_SOCKET_HANDLE || size < 0) return -1;
  int sent = 0;
  while (sent < size) {
    if (!WaitUntil(socket, POLLOUT, deadline)) return -1;
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE, and MSG_DONTWAIT leaves the waiting
    // to WaitUntil and its deadline.
    ssize_t n = send(socket, data + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && WouldBlock(errno)) continue;
    // A send of 0 bytes counts as failure, so the loop cannot spin without progress.
    if (n <= 0) return -1;
    sent += static_cast<int>(n);
  }
  return sent;
}

// Looks before it waits: bytes that are there are taken however little
// time is left, even none.
int Receive(SocketHandle socket, char* buffer, int size, SocketDeadline deadline) {
  if (socket == INVALID_SOCKET_HANDLE || size <= 0) return -1;
  for (;;) {
    const ssize_t n = recv(socket, buffer, static_cast<size_t>(size), MSG_DONTWAIT);
    // 0 here means the peer closed.
    if (n >= 0) return static_cast<int>(n);
    if (!WouldBlock(errno)) return -1;
    if (!WaitUntil(socket, POLLIN, deadline)) return -1;
  }
}

int CloseSocket(SocketHandle socket) {
  if (socket == INVALID_SOCKET_HANDLE) return -1;
  return close(socket);
}

}  // namespace platform
}  // namespace vorn
