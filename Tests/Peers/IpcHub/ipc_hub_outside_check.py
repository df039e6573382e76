#!/usr/bin/env python3
"""Outside check of fl-ipc-hub: a client written with nothing but the socket, hashlib and os modules (plus the
standard library's process and frame helpers) connects to the hub's socket for port 6039 in a temporary IPC
directory, sends Control_IPCAuth with a nonce and checks the hub's digest against the answer secret of the
test's secrets file; then it finishes the exchange, introduces itself and has a class-2 command answered."""

import hashlib
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile

PORT_SETTING = 5939  # network mode 2 listens 100 above it
PORT = 6039


def command(command_class, command_type, params):
    """One frame: u16 LE header size 8, u16 LE version, u32 LE length; then type, count and (id, u32 LE length,
    bytes) each; the class travels as parameter 254."""
    params = dict(params)
    params[254] = bytes([command_class])
    body = bytes([command_type, len(params)])
    for param_id, value in sorted(params.items()):
        body += bytes([param_id]) + struct.pack("<I", len(value)) + value
    return bytes([0x08, 0x00, 0x01, 0x00]) + struct.pack("<I", len(body)) + body


def text(value):
    return value.encode("utf-16-le") + b"\0\0"


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            break
        data += chunk
    return data


def read_command(connection):
    """(class, type, params) of the next frame, or None at the end of the stream."""
    header = read_exactly(connection, 8)
    if len(header) != 8:
        return None
    body = read_exactly(connection, struct.unpack("<I", header[4:8])[0])
    command_type, count = body[0], body[1]
    params, offset = {}, 2
    for _ in range(count):
        param_id, length = body[offset], struct.unpack("<I", body[offset + 1:offset + 5])[0]
        params[param_id] = body[offset + 5:offset + 5 + length]
        offset += 5 + length
    return params.get(254, b"\x00")[0], command_type, params


def read_until(connection, command_class, command_type):
    while True:
        received = read_command(connection)
        if received is None or received[:2] == (command_class, command_type):
            return received


def main():
    program = sys.argv[1]
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)
        return condition

    with tempfile.TemporaryDirectory() as directory:
        os.chmod(directory, 0o700)
        secrets_file = os.path.join(directory, "IpcSecrets")
        descriptor = os.open(secrets_file, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
        os.write(descriptor, os.urandom(32))
        os.close(descriptor)
        with open(secrets_file, "rb") as secrets:
            stored = secrets.read()
        answer_secret, check_secret = stored[:16], stored[16:32]

        process = subprocess.Popen([program, directory, str(PORT_SETTING), secrets_file, "15.8.3"],
                                   stdout=subprocess.PIPE, text=True)
        try:
            if check(process.stdout.readline().strip() == "ready", "the hub did not print ready"):
                connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                connection.settimeout(10)
                connection.connect(os.path.join(directory, "ipc-%d" % PORT))

                nonce = os.urandom(16)
                connection.sendall(command(1, 45, {9: nonce}))
                received = read_command(connection)
                check(received is not None and received[:2] == (1, 45), "the nonce was not answered")
                answer = received[2] if received else {}
                if check(answer.get(10) == hashlib.md5(nonce + answer_secret).digest(),
                         "the hub's digest is not MD5(nonce | answer secret)"):
                    print("auth ok")

                service_nonce = answer.get(9, b"")
                connection.sendall(command(1, 45, {10: hashlib.md5(service_nonce + check_secret).digest()}))
                connection.sendall(command(1, 1, {253: struct.pack("<I", 1), 1: struct.pack("<i", os.getpid()),
                                                  2: struct.pack("<I", 2), 5: text("BK"), 9: text("15"), 10: text("8"),
                                                  11: text("3"), 17: struct.pack("<I", os.getuid())}))
                response = read_until(connection, 1, 2)
                check(response is not None and response[2].get(6) == struct.pack("<I", 2),
                      "no Control_InitIPC response for the type-2 process")
                connection.sendall(command(1, 60, {253: struct.pack("<I", 1)}))
                connection.sendall(command(2, 7, {253: struct.pack("<I", 1), 243: struct.pack("<i", 2),
                                                  255: struct.pack("<I", 4711)}))
                reply = read_until(connection, 2, 7)
                check(reply is not None and reply[2].get(250) == struct.pack("<I", 4711),
                      "the class-2 command was not answered with parameter 250 = its number")
                connection.close()
        finally:
            process.send_signal(signal.SIGTERM)
            output, _ = process.communicate(timeout=10)
    lines = output.splitlines()
    check("answered 2.7" in lines, "the hub did not report its answer")
    check(process.returncode == 0, "the hub exited %d on SIGTERM" % process.returncode)
    for failure in failures:
        print("FAILED:", failure)
    print("%d passed, %d failed" % (1 if not failures else 0, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
