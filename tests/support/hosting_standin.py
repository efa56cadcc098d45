#!/usr/bin/env python3
"""A stand-in of the hosting service's JSON web API for tests of its client (standard library only).

It listens on 127.0.0.1 over TLS (--cert, --key). Every request is a POST of the form field "message"
holding the request's JSON, with basic authentication, to a path below /api/; uploads are PUTs to the
"upload_url" the service hands out. Instructions: a JSON file (--config) read on every request:
  {"users": {"name": "password"},          credentials it accepts (none: any)
   "accounts": [{...}],                     "nimbrel_accounts" of the user information; "api_url"
                                            "SELF" or absent: this server's API address
   "omit_connect_action": true,             the connect reply's "actions" lack message id 100
   "hold_all": true,                        every file of a manifest counts as held (upload_code 0)
   "faults": {"<message id>": "<fault>"},   html, empty, badjson, wrong_id (an id the client's state
                                            refuses), unknown_id (an id no client knows), fail (status
                                            "failure"), no_id (a failure without message id or errors),
                                            expired (a failure without message id: 401 session expired),
                                            redirect_away (307 to this server under another origin,
                                            "localhost"), redirect_loop (308 to the same address), endless
                                            (a body that never ends), stall
   "put_faults": {"<file name>": "<fault>"},  refuse (error_code 17), quota (error_code "QUOTA"),
                                            huge_code (error_code 2^32), drop (the connection closes
                                            mid-upload), stall (then closes), html, 300100 (answers 300100)
   "stall_seconds": 30, "page_size": 50,
   "capture_bodies": true}                  every POST body, as sent, a line of bodies.txt in --log
Every request is appended to requests.jsonl in --log as {"method", "path", "user", "message", "bytes"};
each upload is stored below --store under its manifest path, and its digest is held from then on.
"""
import argparse
import base64
import hashlib
import http.server
import json
import os
import secrets
import ssl
import sys
import threading
import time
import urllib.parse

from test_time import scaled

ACTIONS = {100: "index.json", 100000: "user.json", 200000: "transaction.json", 210000: "folder.json",
           400000: "close.json", 500000: "account.json", 700000: "file.json"}
NEW_USER = ("new-user@example.test", "Pa:ss@ word ")


class State:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.session = "sess-" + secrets.token_hex(8)
        self.held = {}        # manifest path -> md5 of the stored upload
        self.created = {}     # users made by 500000


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "HostingStandIn/1.0"
    # Headers and body leave in separate writes: without this, each answer waits for a delayed ACK.
    disable_nagle_algorithm = True

    def log_message(self, fmt, *args):
        sys.stderr.write("%s\n" % (fmt % args))
        sys.stderr.flush()

    @property
    def state(self):
        return self.server.state

    def config(self):
        try:
            with open(self.state.args.config, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def record(self, entry):
        line = json.dumps(entry, sort_keys=True)
        with self.state.lock:
            with open(os.path.join(self.state.args.log, "requests.jsonl"), "a", encoding="utf-8") as f:
                f.write(line + "\n")

    def credentials(self):
        header = self.headers.get("Authorization", "")
        if not header.startswith("Basic "):
            return None, None
        user, _, password = base64.b64decode(header[6:]).decode("utf-8").partition(":")
        return user, password

    def accepted(self, conf, user, password):
        users = dict(conf.get("users", {}))
        users.update(self.state.created)
        if user is None:
            return not users
        return not users or users.get(user) == password

    def answer(self, code, body, headers=None):
        self.send_response(code)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def reply(self, message_id, members=None, status="success"):
        response = {"message_id": message_id, "status": status, "session_id": self.state.session}
        response.update(members or {})
        self.answer(200, json.dumps({"response": response}).encode("utf-8"), {"Content-Type": "application/json"})

    def base_url(self):
        return "https://127.0.0.1:%d" % self.server.server_address[1]

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(length)

    def stored_path(self, manifest_path):
        parts = [p for p in manifest_path.split("/") if p]
        if not parts or any(p in (".", "..") or "\\" in p for p in parts):
            return None
        return os.path.join(self.state.args.store, *parts)

    def do_POST(self):
        conf = self.config()
        user, password = self.credentials()
        raw = self.read_body()
        if conf.get("capture_bodies"):
            with self.state.lock:
                with open(os.path.join(self.state.args.log, "bodies.txt"), "ab") as f:
                    f.write(raw + b"\n")
        form = urllib.parse.parse_qs(raw.decode("utf-8"))
        try:
            message = json.loads(form.get("message", [""])[0])
        except ValueError:
            message = None
        self.record({"method": "POST", "path": self.path, "user": user, "message": message})
        if not isinstance(message, dict) or not self.path.startswith("/api/"):
            self.answer(400, b"no message")
            return
        message_id = message.get("message_id")
        fault = conf.get("faults", {}).get(str(message_id))
        # Connecting and creating an account need no account yet.
        anonymous = user is None and message_id in (100, 500000)
        if not anonymous and not self.accepted(conf, user, password):
            body = {"response": {"status": "failure", "session_id": "",
                                 "errors": [{"error_code": "401", "error_description": "Denied",
                                             "error_description_locale": "Verweigert"}]}}
            self.answer(200, json.dumps(body).encode("utf-8"), {"Content-Type": "application/json"})
            return
        if fault == "stall":
            time.sleep(scaled(conf.get("stall_seconds", 30)))
        elif fault == "html":
            self.answer(200, b"<!DOCTYPE html><html><body>Down for maintenance</body></html>",
                        {"Content-Type": "text/html"})
            return
        elif fault == "empty":
            self.answer(200, b"")
            return
        elif fault == "badjson":
            self.answer(200, b'{"response": {"message_id": ')
            return
        elif fault == "wrong_id":
            self.reply(700100)
            return
        elif fault == "unknown_id":
            self.reply(999999)
            return
        elif fault in ("no_id", "expired"):
            response = {"status": "failure", "session_id": self.state.session}
            if fault == "expired":
                response["errors"] = [{"error_code": 401, "error_description": "session expired"}]
            self.answer(200, json.dumps({"response": response}).encode("utf-8"), {"Content-Type": "application/json"})
            return
        elif fault == "redirect_away":
            self.answer(307, b"", {"Location": "https://localhost:%d/api/moved%s" % (self.server.server_address[1],
                                                                                     self.path)})
            return
        elif fault == "redirect_loop":
            self.answer(308, b"", {"Location": self.path})
            return
        elif fault == "endless":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.end_headers()
            self.close_connection = True
            chunk = b"[" * 65536
            try:
                while True:
                    self.wfile.write(chunk)
            except OSError:
                pass
            return
        elif fault == "fail":
            self.reply(message_id + 100, {"errors": [{"error_code": 12, "error_description": "Later"}]}, "failure")
            return
        handler = {100: self.connect, 100000: self.user_info, 200000: self.transaction, 210000: self.folder,
                   400000: self.close, 500000: self.create_account, 700000: self.get_file}.get(message_id)
        if handler is None:
            self.answer(400, b"unknown message")
            return
        handler(conf, message)

    def connect(self, conf, message):
        actions = [{"id": i, "url": path} for i, path in ACTIONS.items()
                   if not (i == 100 and conf.get("omit_connect_action"))]
        self.reply(100100, {"actions": actions, "urls": [{"id": "settings", "path": "/nimbrel/settings"}]})

    def user_info(self, conf, message):
        accounts = conf.get("accounts", [{"id": 7, "slug": "shop", "status": "active", "type": "pro",
                                          "publish_url": "https://shop.example.test/", "stream_activated": "y",
                                          "expires_on": 1893456000, "shop_activated": "y",
                                          "shop_url": "https://shop.example.test/store/",
                                          "shop_tab_url": self.base_url() + "/nimbrel/shop"}])
        listed = []
        for account in accounts:
            account = dict(account)
            if account.get("api_url", "SELF") == "SELF":
                account["api_url"] = self.base_url() + "/api/nimbrel/"
            listed.append(account)
        self.reply(100101, {"user_account": {"group_id": 3}, "nimbrel_accounts": listed})

    def create_account(self, conf, message):
        self.state.created[NEW_USER[0]] = NEW_USER[1]
        self.reply(500100, {"user_account": {"email_address": NEW_USER[0], "password": NEW_USER[1]},
                            "nimbrel_account": {"id": 8, "slug": "new"}})

    def transaction(self, conf, message):
        files = []
        for entry in message.get("files", []):
            full = entry.get("path", "/") + entry.get("name", "")
            held = (conf.get("hold_all") or entry.get("type") in ("folder", "resource")
                    or self.state.held.get(full) == entry.get("hash"))
            if held:
                files.append({"id": entry.get("id"), "upload_code": 0})
            else:
                files.append({"id": entry.get("id"), "upload_code": 1,
                              "upload_url": self.base_url() + "/upload" + urllib.parse.quote(full)})
        self.reply(200100, {"files": files})

    def close(self, conf, message):
        self.reply(400100)

    def folder(self, conf, message):
        root = self.stored_path(message.get("path", ""))
        entries = []
        if root and os.path.isdir(root):
            for folder, dirs, names in os.walk(root):
                dirs.sort()
                relative = os.path.relpath(folder, root)
                prefix = "" if relative == "." else relative + "/"
                for name in dirs:
                    entries.append({"name": prefix + name, "type": "dir", "size": 0, "mtime": 0,
                                    "permissions": "0755"})
                for name in sorted(names):
                    path = os.path.join(folder, name)
                    with open(path, "rb") as f:
                        digest = hashlib.md5(f.read()).hexdigest()
                    entries.append({"name": prefix + name, "type": "file", "size": os.path.getsize(path),
                                    "mtime": int(os.path.getmtime(path)), "permissions": "0644", "hash": digest})
        size = conf.get("page_size", 50)
        pages = max(1, (len(entries) + size - 1) // size)
        page = message.get("page", 1)
        self.reply(210100, {"files": entries[(page - 1) * size:page * size],
                            "pagination": {"page": page, "total_pages": pages}})

    def get_file(self, conf, message):
        path = self.stored_path(message.get("path", ""))
        if not path or not os.path.isfile(path):
            self.reply(700100, {"errors": [{"error_code": 404, "error_description": "No such file"}]}, "failure")
            return
        with open(path, "rb") as f:
            body = f.read()
        self.answer(200, body, {"Content-Type": "application/octet-stream",
                                "Content-Disposition": 'attachment; filename="%s"' % os.path.basename(path)})

    def do_PUT(self):
        conf = self.config()
        user, password = self.credentials()
        full = urllib.parse.unquote(self.path[len("/upload"):]) if self.path.startswith("/upload/") else ""
        name = full.rsplit("/", 1)[-1]
        fault = conf.get("put_faults", {}).get(name)
        length = int(self.headers.get("Content-Length", "0"))
        if fault == "drop":
            self.rfile.read(length // 2)
            self.record({"method": "PUT", "path": full, "user": user, "message": None, "bytes": length // 2})
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if fault == "stall":
            # Logged now, not after the client has long gone.
            self.record({"method": "PUT", "path": full, "user": user, "message": None, "bytes": 0})
            time.sleep(scaled(conf.get("stall_seconds", 30)))
            self.close_connection = True
            return
        body = self.rfile.read(length)
        self.record({"method": "PUT", "path": full, "user": user, "message": None, "bytes": len(body)})
        target = self.stored_path(full)
        if not target or not self.accepted(conf, user, password):
            self.answer(403, b"refused")
            return
        if fault == "html":
            self.answer(200, b"<!DOCTYPE html><html><body>Down for maintenance</body></html>",
                        {"Content-Type": "text/html"})
            return
        if fault == "300100":
            self.reply(300100, {"id": 0, "upload_code": 0})
            return
        if fault == "refuse":
            self.reply(300200, {"file": full, "error_code": 17, "error_description": "Quota exceeded"})
            return
        if fault == "quota":
            self.reply(300200, {"file": full, "error_code": "QUOTA", "error_description": "Quota exceeded"})
            return
        if fault == "huge_code":
            self.reply(300200, {"file": full, "error_code": 4294967296})
            return
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(body)
        self.state.held[full] = hashlib.md5(body).hexdigest()
        self.reply(300200, {"file": full, "error_code": 0})


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def get_request(self):
        sock, address = super().get_request()
        return self.tls.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--store", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    args = parser.parse_args()
    server = Server(("127.0.0.1", args.port), Handler)
    server.state = State(args)
    server.tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    server.tls.load_cert_chain(args.cert, args.key)
    server.serve_forever()


if __name__ == "__main__":
    main()
