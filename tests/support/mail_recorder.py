#!/usr/bin/env python3
"""Stands in for sendmail in PHP's sendmail_path: stores each message it is given as one file in the
folder named by its first argument, so that tests can read the mails a store sent."""
import os
import sys
import tempfile

folder = sys.argv[1]
message = sys.stdin.buffer.read()
fd, path = tempfile.mkstemp(prefix="mail-", suffix=".part", dir=folder)
with os.fdopen(fd, "wb") as out:
    out.write(message)
os.chmod(path, 0o644)
os.rename(path, path[: -len(".part")] + ".eml")
