#ifndef VORN_PLATFORM_SOCKETS_H
#define VORN_PLATFORM_SOCKETS_H

// The small part of a sockets library the mailer needs, over POSIX sockets:
// IPv4 TCP streams with bounded waits. Sending never raises SIGPIPE.

#include <chrono>
#include <cstdint>
#include <string>

namespace vorn {
namespace platform {

typedef int SocketHandle;
const SocketHandle INVALID_SOCKET_HANDLE = -1;

// Starts and ends the use of the sockets library; 0 on success. Nothing to
// do on POSIX, kept so callers pair them as the library requires.
int SocketStartup();
void SocketCleanup();

// An IPv4 TCP stream socket, or INVALID_SOCKET_HANDLE.
SocketHandle CreateTcpSocket();
// The first IPv4 address of host (network byte order); false when the name
// does not resolve.
bool ResolveHostIPv4(const std::string& host, uint32_t& address);
// Bounds connecting to `milliseconds`.
void SetSocketTimeout(SocketHandle socket, int milliseconds);
// 0 on success, -1 on failure.
int ConnectSocket(SocketHandle socket, uint32_t address, uint16_t port);

// The waits below end by a deadline, however slowly the peer takes or gives
// bytes: a time on the steady clock, or NoDeadline() for none. A deadline
// that has passed, however little time it had, ends the wait at once; a
// receive still returns the bytes that are already there.
typedef std::chrono::steady_clock::time_point SocketDeadline;
inline SocketDeadline NoDeadline() { return SocketDeadline::max(); }
SocketDeadline DeadlineIn(int milliseconds);

// Sends all bytes; the count sent, or -1 when the peer is gone or the
// deadline passes before the last byte is handed over.
int SendAll(SocketHandle socket, const char* data, int size, SocketDeadline deadline);
// One receive: the count received, 0 when the peer closed, -1 on failure or
// when nothing came before the deadline.
int Receive(SocketHandle socket, char* buffer, int size, SocketDeadline deadline);
int CloseSocket(SocketHandle socket);

}  // namespace platform
}  // namespace vorn

#endif
