#include "vorn/platform/sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace vorn {
namespace platform {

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
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(found);
  return true;
}

void SetSocketTimeout(SocketHandle socket, int milliseconds) {
  if (socket == INVALID_SOCKET_HANDLE || milliseconds <= 0) return;
  timeval t;
  t.tv_sec = milliseconds / 1000;
  t.tv_usec = (milliseconds % 1000) * 1000;
  // The send timeout also bounds connect on Linux.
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

int SendAll(SocketHandle socket, const char* data, int size) {
  if (socket == INVALID_SOCKET_HANDLE || size < 0) return -1;
  int sent = 0;
  while (sent < size) {
    ssize_t n = send(socket, data + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    sent += static_cast<int>(n);
  }
  return sent;
}

int Receive(SocketHandle socket, char* buffer, int size) {
  if (socket == INVALID_SOCKET_HANDLE || size <= 0) return -1;
  ssize_t n;
  do {
    n = recv(socket, buffer, static_cast<size_t>(size), 0);
  } while (n < 0 && errno == EINTR);
  return n < 0 ? -1 : static_cast<int>(n);
}

int CloseSocket(SocketHandle socket) {
  if (socket == INVALID_SOCKET_HANDLE) return -1;
  return close(socket);
}

}  // namespace platform
}  // namespace vorn
