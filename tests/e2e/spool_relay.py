#!/usr/bin/env python3
"""A relay between the program and the private scheduler's socket, for the
tests that break a job in its middle at a moment of their choosing.

    spool_relay.py LISTEN UPSTREAM [HOLD]

Each connection made to the Unix socket LISTEN is carried to the socket
UPSTREAM, both ways. With HOLD (bytes), the first connection that has carried
HOLD bytes towards the scheduler is no longer read from at the next end of a
request or of a chunk of a chunked body (the scheduler gives up a chunk left
unfinished for long), and the file LISTEN.held is made: the program's writes
then block, with the start of its job at the scheduler, until SIGUSR1 lets
the relay go on. Answers from the scheduler go on all the while. Either side
that closes or breaks off ends the other, as a direct connection would: the
program sees a killed scheduler's connection break.
"""

import os
import signal
import socket
import sys
import threading

READ_SIZE = 65536
released = threading.Event()
hold_lock = threading.Lock()
hold_left = [True]


class RequestFraming:
    """Follows the HTTP requests a client sends, to tell the places where the
    stream can be held without cutting a chunk or a request in two."""

    def __init__(self):
        self.state = "head"
        self.text = b""  # a head or a chunk's size line so far
        self.left = 0  # bytes of a body or a chunk (with its CR LF) to come

    def _end_head(self):
        headers = self.text.lower().split(b"\r\n")
        self.text = b""
        if b"transfer-encoding: chunked" in headers:
            self.state = "size"
            return False
        for header in headers:
            if header.startswith(b"content-length:"):
                self.left = int(header.split(b":", 1)[1])
        self.state = "body" if self.left > 0 else "head"
        return self.state == "head"

    def boundaries(self, data):
        """The offsets in data after which the stream stands between two
        requests or two chunks."""
        found = []
        at = 0
        while at < len(data):
            if self.state in ("body", "chunk"):
                step = min(self.left, len(data) - at)
                self.left -= step
                at += step
                if self.left == 0:
                    self.state = "head" if self.state == "body" else "size"
                    found.append(at)
                continue
            end = b"\r\n\r\n" if self.state == "head" else b"\r\n"
            seen = len(self.text)
            self.text += data[at:]
            cut = self.text.find(end, max(0, seen - len(end) + 1))
            if cut < 0:
                return found
            at += cut + len(end) - seen
            line = self.text[:cut]
            if self.state == "head":
                self.text = line
                if self._end_head():
                    found.append(at)
            elif self.state == "size":
                self.text = b""
                size = int(line.split(b";", 1)[0], 16)
                if size > 0:
                    self.state, self.left = "chunk", size + 2
                else:
                    self.state = "trailer"
            elif line:  # a trailer's field
                self.text = b""
            else:
                self.text = b""
                self.state = "head"
                found.append(at)
        return found


class Carried:
    """One connection of the program's and its own to the scheduler."""

    def __init__(self, client, upstream, hold, marker):
        self.client = client
        self.upstream = upstream
        self.hold = hold
        self.marker = marker
        self.ended = threading.Event()
        self.lock = threading.Lock()
        self.directions_left = 2

    def end(self):
        """Ends both sides; the second direction to end closes them."""
        self.ended.set()
        for side in (self.client, self.upstream):
            try:
                side.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        with self.lock:
            self.directions_left -= 1
            last = self.directions_left == 0
        if last:
            self.client.close()
            self.upstream.close()

    def hold_here(self):
        """Waits until released; false when the connection ended first."""
        with open(self.marker, "w"):
            pass
        while not released.wait(0.1):
            if self.ended.is_set():
                return False
        return True

    def towards_scheduler(self):
        framing = RequestFraming() if self.hold is not None else None
        carried = 0
        try:
            while True:
                data = self.client.recv(READ_SIZE)
                if not data:
                    break
                cut = None
                if framing is not None:
                    for at in framing.boundaries(data):
                        if carried + at >= self.hold:
                            cut = at
                            break
                if cut is not None:
                    framing = None
                    with hold_lock:
                        holds = hold_left[0]
                        hold_left[0] = False
                    if holds:
                        self.upstream.sendall(data[:cut])
                        if not self.hold_here():
                            break
                        data = data[cut:]
                carried += len(data)
                self.upstream.sendall(data)
        except OSError:
            pass
        self.end()

    def towards_program(self):
        try:
            while True:
                data = self.upstream.recv(READ_SIZE)
                if not data:
                    break
                self.client.sendall(data)
        except OSError:
            pass
        self.end()


def main():
    listen_path, upstream_path = sys.argv[1], sys.argv[2]
    hold = int(sys.argv[3]) if len(sys.argv) > 3 else None
    signal.signal(signal.SIGUSR1, lambda *_: released.set())
    # Bound and listening under another name first, so that the socket
    # takes connections as soon as its path is there.
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    for path in (listen_path, listen_path + ".new"):
        if os.path.exists(path):
            os.unlink(path)
    listener.bind(listen_path + ".new")
    listener.listen(16)
    os.rename(listen_path + ".new", listen_path)
    while True:
        client, _ = listener.accept()
        upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            upstream.connect(upstream_path)
        except OSError:
            client.close()
            upstream.close()
            continue
        carried = Carried(client, upstream, hold, listen_path + ".held")
        for direction in (carried.towards_scheduler, carried.towards_program):
            threading.Thread(target=direction, daemon=True).start()


main()
