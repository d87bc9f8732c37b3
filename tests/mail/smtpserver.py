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
in two lines sent apart, then accepts everything), drop-data (hangs up
right after inviting the data).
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


def run_raw(out, mode):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    announce(out, listener.getsockname()[1])

    def serve(conn):
        reader = conn.makefile("rb")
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
        if mode == "split":
            conn.sendall(b"220-test.local first line\r\n220 sec")
            time.sleep(0.2)
            conn.sendall(b"ond line\r\n")
        else:
            conn.sendall(b"220 test.local\r\n")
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
                data = b""
                while True:
                    l = reader.readline()
                    if not l or l == b".\r\n":
                        break
                    data += l[1:] if l.startswith(b".") else l
                store(out, 0, "", [], data)
                conn.sendall(b"250 OK\r\n")
            elif line.upper().startswith(b"QUIT"):
                conn.sendall(b"221 bye\r\n")
                break
            else:
                conn.sendall(b"250 OK\r\n")
        conn.close()

    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--refuse", default="")
    parser.add_argument("--raw", default="")
    args = parser.parse_args()
    if args.raw:
        run_raw(args.out, args.raw)
    else:
        run_aiosmtpd(args.out, args.refuse)
