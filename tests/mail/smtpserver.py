"""A mail server on 127.0.0.1 for the mailer's tests.

Listens on a free port, writes the port to OUT/port once it listens, and
stores each accepted mail under OUT: N.raw (the data as received, with the
transparency dots removed), N.envelope (sender, then each recipient), and,
as Python's email package reads it, N.parts (one line per leaf part: content
type, file name, byte count, defect count) and N.part-K (the decoded bytes).

--refuse STEP makes the server refuse that step: helo, mail, rcpt, data
(the DATA command) or end (the end of the data). --raw MODE runs a scripted
server instead: close (hangs up at once), greet-close (greets, hangs up at
the first command), silent (says nothing), refuse-greeting, split (greets
in two lines, sent in two pieces apart), drop-data (hangs up right after
inviting the data), accept (greets and accepts everything), dribble (sends
the greeting one byte at a time), endless-line (a greeting line that never
ends), endless-continuation (continuation lines without end), slow-reader
(reads the mail's data a little at a time).

--raw and the options of the raw server may each be given once per
connection, in the order the connections come (the last one stays for later
connections):
--greeting TEXT  the greeting the accepting modes send;
--split-at N     where split cuts its greeting (a byte offset);
--pace SECONDS   the pause between the pieces of the slow modes.
A slow mode gives up after GIVE_UP seconds, so that no client is held for
ever.
"""

import argparse
import asyncio
import email
import email.policy
import os
import socket
import threading
import time


def store(out, number, mail_from, rcpt_tos, data):
    base = os.path.join(out, str(number))
    with open(base + ".raw", "wb") as f:
        f.write(data)
    with open(base + ".envelope", "w") as f:
        f.write("\n".join([mail_from] + list(rcpt_tos)) + "\n")
    message = email.message_from_bytes(data, policy=email.policy.compat32)
    lines = []
    k = 0
    for part in message.walk():
        if part.is_multipart():
            continue
        payload = part.get_payload(decode=True) or b""
        with open("%s.part-%d" % (base, k), "wb") as f:
            f.write(payload)
        lines.append("%s\t%s\t%d\t%d" % (part.get_content_type(), part.get_filename() or "",
                                          len(payload), len(part.defects) + len(message.defects)))
        k += 1
    with open(base + ".parts", "w") as f:
        f.write("\n".join(lines) + "\n")


def announce(out, port):
    with open(os.path.join(out, "port.tmp"), "w") as f:
        f.write(str(port))
    os.rename(os.path.join(out, "port.tmp"), os.path.join(out, "port"))


def run_aiosmtpd(out, refuse):
    from aiosmtpd.smtp import SMTP

    class Handler:
        count = 0

        async def handle_HELO(self, server, session, envelope, hostname):
            if refuse == "helo":
                return "550 5.7.1 not you"
            session.host_name = hostname
            return "250 %s" % server.hostname

        async def handle_MAIL(self, server, session, envelope, address, options):
            if refuse == "mail":
                return "553 5.1.8 sender refused"
            envelope.mail_from = address
            return "250 OK"

        async def handle_RCPT(self, server, session, envelope, address, options):
            if refuse == "rcpt":
                return "550 5.1.1 no such user"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            if refuse == "end":
                return "554 5.6.0 message refused"
            store(out, Handler.count, envelope.mail_from, envelope.rcpt_tos, envelope.original_content)
            Handler.count += 1
            return "250 OK queued"

    class Server(SMTP):
        async def smtp_DATA(self, arg):
            if refuse == "data":
                await self.push("554 5.3.0 no data today")
                return
            await super().smtp_DATA(arg)

    async def main():
        loop = asyncio.get_running_loop()
        server = await loop.create_server(lambda: Server(Handler(), hostname="test.local"),
                                          "127.0.0.1", 0)
        announce(out, server.sockets[0].getsockname()[1])
        await asyncio.Event().wait()

    asyncio.run(main())


GIVE_UP = 10.0
DEFAULT_GREETING = b"220 test.local\r\n"
SPLIT_GREETING = b"220-test.local first line\r\n220 second line\r\n"


def pick(values, index, default):
    if not values:
        return default
    return values[min(index, len(values) - 1)]


def dribble(conn, pieces, pace):
    """Sends the pieces apart; false once GIVE_UP has passed."""
    end = time.monotonic() + GIVE_UP
    for i, piece in enumerate(pieces):
        if i:
            time.sleep(pace)
        if time.monotonic() > end:
            return False
        conn.sendall(piece)
    return True


def endless(piece):
    while True:
        yield piece


def run_raw(out, modes, greetings, splits, paces):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    if "slow-reader" in modes:
        # A small window, so that the client cannot hand its whole mail to
        # the kernel at once.
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    announce(out, listener.getsockname()[1])

    def converse(conn, index):
        reader = conn.makefile("rb")
        mode = pick(modes, index, "accept")
        greeting = pick(greetings, index, DEFAULT_GREETING)
        pace = pick(paces, index, 0.05)
        if mode == "close":
            conn.close()
            return
        if mode == "silent":
            time.sleep(30)
            conn.close()
            return
        if mode == "refuse-greeting":
            conn.sendall(b"554 5.3.2 go away\r\n")
            reader.readline()
            conn.close()
            return
        if mode == "greet-close":
            conn.sendall(b"220 hello\r\n")
            reader.readline()
            conn.close()
            return
        if mode == "endless-line":
            dribble(conn, [b"220 "] + [b"x"] * 100000, pace)
            conn.close()
            return
        if mode == "endless-continuation":
            dribble(conn, endless(b"220-more to come\r\n"), pace)
            conn.close()
            return
        if mode == "split":
            at = pick(splits, index, len(b"220-test.local first line\r\n220 sec"))
            dribble(conn, [SPLIT_GREETING[:at], SPLIT_GREETING[at:]], 0.1)
        elif mode == "dribble":
            if not dribble(conn, [bytes([b]) for b in greeting], pace):
                conn.close()
                return
        else:
            conn.sendall(greeting)
        while True:
            line = reader.readline()
            if not line:
                break
            if line.upper().startswith(b"DATA"):
                conn.sendall(b"354 go ahead\r\n")
                if mode == "drop-data":
                    conn.shutdown(socket.SHUT_RDWR)
                    conn.close()
                    return
                if "slow-reader" in modes:
                    end = time.monotonic() + GIVE_UP
                    while time.monotonic() < end and conn.recv(1024):
                        time.sleep(pace)
                    conn.close()
                    return
                lines = []
                while True:
                    l = reader.readline()
                    if not l or l == b".\r\n":
                        break
                    lines.append(l[1:] if l.startswith(b".") else l)
                store(out, index, "", [], b"".join(lines))
                conn.sendall(b"250 OK\r\n")
            elif line.upper().startswith(b"QUIT"):
                conn.sendall(b"221 bye\r\n")
                break
            else:
                conn.sendall(b"250 OK\r\n")
        conn.close()

    def serve(conn, index):
        try:
            converse(conn, index)
        except OSError:
            # The client gave up: that is what the slow modes wait for.
            conn.close()

    index = 0
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, index), daemon=True).start()
        index += 1


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--refuse", default="")
    parser.add_argument("--raw", action="append", default=[])
    parser.add_argument("--greeting", action="append", default=[], type=os.fsencode)
    parser.add_argument("--split-at", action="append", default=[], type=int)
    parser.add_argument("--pace", action="append", default=[], type=float)
    args = parser.parse_args()
    if args.raw:
        run_raw(args.out, args.raw, args.greeting, args.split_at, args.pace)
    else:
        run_aiosmtpd(args.out, args.refuse)
