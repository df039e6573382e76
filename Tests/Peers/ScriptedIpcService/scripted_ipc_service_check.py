#!/usr/bin/env python3
"""Outside check of fl-scripted-ipc-service: a client written with nothing but the socket and hashlib modules
runs the nonce authentication and the initialisation exchange against the program, builds every frame by hand
and checks the digests and the response's parameters; then a client with a wrong answer must be dropped."""

import hashlib
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile

PORT = 7002
ANSWER_SECRET = bytes([0x11] * 16)
CHECK_SECRET = bytes([0xAA] * 16)


def command(command_type, params):
    """One frame: header 08 00 01 00 + u32 LE length, then type, count and (id, u32 LE length, bytes) each."""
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
    return command_type, params


def connect(path):
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.settimeout(10)
    connection.connect(path)
    return connection


def main():
    program = sys.argv[1]
    failures = []
    checks = 0

    def check(condition, what):
        nonlocal checks
        checks += 1
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as directory:
        os.chmod(directory, 0o700)
        secrets = os.path.join(directory, "IpcSecrets")
        descriptor = os.open(secrets, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
        os.write(descriptor, ANSWER_SECRET + CHECK_SECRET)
        os.close(descriptor)
        process = subprocess.Popen([program, directory, str(PORT), secrets, "--mask", "19", "--version", "15.8.3"],
                                   stdout=subprocess.PIPE, text=True)
        try:
            check(process.stdout.readline().strip() == "ready", "the program did not print ready")
            path = os.path.join(directory, "ipc-%d" % PORT)

            connection = connect(path)
            nonce = bytes(range(0x40, 0x50))
            connection.sendall(command(45, {254: b"\x01", 9: nonce}))
            answer_type, answer = read_command(connection)
            check(answer_type == 45 and answer.get(254) == b"\x01", "the nonce answer is not Control_IPCAuth")
            check(answer.get(10) == hashlib.md5(nonce + ANSWER_SECRET).digest(), "wrong digest of the own nonce")
            service_nonce = answer.get(9, b"")
            check(len(service_nonce) == 16, "the service's nonce is not 16 bytes")
            connection.sendall(command(45, {254: b"\x01", 10: hashlib.md5(service_nonce + CHECK_SECRET).digest()}))
            connection.sendall(command(1, {254: b"\x01", 1: struct.pack("<I", os.getpid()), 2: struct.pack("<i", 2),
                                           9: text("15"), 10: text("8"), 11: text("3")}))
            response_type, response = read_command(connection)
            check(response_type == 2, "no Control_InitIPC_Response")
            check(response.get(1) == struct.pack("<I", 1), "the response's type is not the service's")
            check(response.get(3) == struct.pack("<I", 19), "the response's mask is not 19")
            check(response.get(6) == struct.pack("<I", 2), "parameter 6 is not 2")
            check([response.get(8), response.get(9), response.get(10)] == [text("15"), text("8"), text("3")],
                  "the response's version is not 15.8.3")
            connection.close()

            wrong = connect(path)
            wrong.sendall(command(45, {254: b"\x01", 9: nonce}))
            read_command(wrong)
            wrong.sendall(command(45, {254: b"\x01", 10: hashlib.md5(nonce + CHECK_SECRET).digest()}))
            check(read_command(wrong) is None, "a wrong answer did not end the connection")
            wrong.close()
        finally:
            process.send_signal(signal.SIGTERM)
            output, _ = process.communicate(timeout=10)
    lines = output.splitlines()
    print("program printed:", lines, "exit", process.returncode)
    check("authenticated" in lines and "init-answered 2" in lines and "answer-refused" in lines,
          "the program did not report the outcomes")
    check(process.returncode == 0, "the program exited %d on SIGTERM" % process.returncode)
    for failure in failures:
        print("FAIL:", failure)
    print("%d passed, %d failed" % (checks - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
