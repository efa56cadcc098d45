#!/usr/bin/env python3
"""An FTP server that misbehaves, for tests of the transfer engine (standard library only).

It takes any user and password and answers what libcurl sends before a listing; its folder
listings never end: LIST sends lines until the client closes the data connection.
"""
import argparse
import itertools
import random
import socket
import socketserver

# Data-connection ports, below the system's ephemeral range.
PASSIVE_PORTS = (20000, 29999)


def passive_socket():
    while True:
        candidate = socket.socket()
        try:
            candidate.bind(("127.0.0.1", random.randint(*PASSIVE_PORTS)))
        except OSError:
            candidate.close()
            continue
        candidate.listen(1)
        return candidate


class Session(socketserver.StreamRequestHandler):
    def reply(self, text):
        self.wfile.write((text + "\r\n").encode("utf-8"))
        self.wfile.flush()

    def endless_listing(self, passive):
        data, _ = passive.accept()
        passive.close()
        try:
            for block in itertools.count():
                data.sendall(b"".join(b"-rw-r--r--    1 0        0               1 Jan 01  2020 f%d\r\n"
                                      % (block * 1000 + i) for i in range(1000)))
        except OSError:
            pass
        finally:
            data.close()

    def handle(self):
        self.reply("220 stand-in ready")
        passive = None
        for raw in self.rfile:
            verb = raw.decode("utf-8", "replace").strip().split(" ", 1)[0].upper()
            if verb == "USER":
                self.reply("331 password please")
            elif verb == "PASS":
                self.reply("230 logged in")
            elif verb == "PWD":
                self.reply('257 "/" is the current folder')
            elif verb in ("CWD", "TYPE"):
                self.reply("250 done" if verb == "CWD" else "200 done")
            elif verb == "PASV":
                passive = passive_socket()
                port = passive.getsockname()[1]
                self.reply("227 Entering Passive Mode (127,0,0,1,%d,%d)" % (port >> 8, port & 255))
            elif verb == "LIST" and passive:
                self.reply("150 here it comes")
                self.endless_listing(passive)
                passive = None
                self.reply("426 listing cut off")
            elif verb == "QUIT":
                self.reply("221 bye")
                return
            else:
                self.reply("502 not here")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    args = parser.parse_args()
    with Server(("127.0.0.1", args.port), Session) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
