#!/usr/bin/env python3
"""A small HTTP server for end-to-end tests of the transfer engine (standard library only).

Routes (everything also under /digest/, which asks for digest authentication first):
  GET  /files/<path>         the file <root>/<path>; 404 when there is none
  PUT  /files/<path>         stores the body as <root>/<path>; 201 "stored <n> bytes"
  POST /form                 records the body in <root>/last-post.txt and answers it back
  GET|POST /attachment?name=<file name>
                             answers "attachment body" as an attachment with that file name
  any  /status/<code>        answers with that status and the body "status <code>"
  any  /redirect?to=<url>    answers 302 with Location <url>
  GET  /update/<seconds>/<file>?<query>
                             the update service: appends the query as a line to
                             <root>/update-queries.txt, waits that many seconds, appends it to
                             <root>/update-answered.txt and answers the file <root>/<file> as XML
                             (404 when there is none)
"""
import argparse
import hashlib
import http.server
import os
import secrets
import sys
import time
import urllib.parse

REALM = "wareloom-tests"


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def parse_digest(header):
    """The name="value" pairs of a Digest authorization header."""
    fields = {}
    rest = header[len("Digest "):]
    while rest:
        rest = rest.lstrip(" ,")
        name, sep, rest = rest.partition("=")
        if not sep:
            break
        if rest.startswith('"'):
            value, _, rest = rest[1:].partition('"')
        else:
            value, _, rest = rest.partition(",")
        fields[name.strip()] = value.strip()
    return fields


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "WareloomTestHTTP/1.0"

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))
        sys.stderr.flush()

    def answer(self, code, body=b"", headers=None):
        self.send_response(code)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            data = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0], 16)
                if size == 0:
                    self.rfile.readline()
                    return data
                data += self.rfile.read(size)
                self.rfile.readline()
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def authorized(self):
        header = self.headers.get("Authorization", "")
        if header.startswith("Digest "):
            f = parse_digest(header)
            ha1 = md5("%s:%s:%s" % (self.server.user, REALM, self.server.password))
            ha2 = md5("%s:%s" % (self.command, f.get("uri", "")))
            expected = md5("%s:%s:%s:%s:%s:%s" % (ha1, f.get("nonce", ""), f.get("nc", ""),
                                                   f.get("cnonce", ""), f.get("qop", ""), ha2))
            if f.get("username") == self.server.user and f.get("response") == expected:
                return True
        self.read_body()
        challenge = 'Digest realm="%s", nonce="%s", qop="auth", algorithm=MD5' % (REALM, secrets.token_hex(16))
        self.answer(401, b"authorization required", {"WWW-Authenticate": challenge})
        return False

    def local_path(self, path):
        """The file under the root that a /files/ path names; None when it would leave the root."""
        relative = urllib.parse.unquote(path[len("/files/"):])
        full = os.path.realpath(os.path.join(self.server.root, relative))
        if not full.startswith(os.path.realpath(self.server.root) + os.sep):
            return None
        return full

    def route(self):
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        if path.startswith("/digest/"):
            if not self.authorized():
                return
            path = path[len("/digest"):]
        query = urllib.parse.parse_qs(url.query)
        if path.startswith("/status/"):
            self.read_body()
            code = int(path[len("/status/"):])
            self.answer(code, ("status %d" % code).encode())
        elif path == "/redirect":
            self.read_body()
            self.answer(302, b"moved", {"Location": query.get("to", ["/"])[0]})
        elif path == "/attachment":
            self.read_body()
            name = query.get("name", ["report.txt"])[0]
            disposition = 'attachment; filename="%s"' % name
            self.answer(200, b"attachment body", {"Content-Disposition": disposition,
                                                  "Content-Type": "application/octet-stream"})
        elif path == "/form" and self.command == "POST":
            body = self.read_body()
            with open(os.path.join(self.server.root, "last-post.txt"), "wb") as out:
                out.write(body)
            self.answer(200, body, {"Content-Type": "text/plain"})
        elif path.startswith("/update/"):
            self.read_body()
            seconds, _, name = path[len("/update/"):].partition("/")
            with open(os.path.join(self.server.root, "update-queries.txt"), "a") as out:
                out.write(url.query + "\n")
            time.sleep(float(seconds))
            with open(os.path.join(self.server.root, "update-answered.txt"), "a") as out:
                out.write(url.query + "\n")
            target = self.local_path("/files/" + name)
            if target is None or not os.path.isfile(target):
                self.answer(404, b"no such file")
            else:
                with open(target, "rb") as f:
                    self.answer(200, f.read(), {"Content-Type": "text/xml"})
        elif path.startswith("/files/"):
            target = self.local_path(path)
            if target is None:
                self.read_body()
                self.answer(403, b"outside the root")
            elif self.command == "PUT":
                body = self.read_body()
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, "wb") as out:
                    out.write(body)
                self.answer(201, ("stored %d bytes" % len(body)).encode())
            elif os.path.isfile(target):
                with open(target, "rb") as f:
                    self.answer(200, f.read(), {"Content-Type": "application/octet-stream"})
            else:
                self.answer(404, b"no such file")
        else:
            self.read_body()
            self.answer(404, b"no such route")

    do_GET = route
    do_PUT = route
    do_POST = route
    do_HEAD = route


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.root = args.root
    server.user = args.user
    server.password = args.password
    server.serve_forever()


if __name__ == "__main__":
    main()
