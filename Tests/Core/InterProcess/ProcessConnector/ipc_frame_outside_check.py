#!/usr/bin/env python3
"""Outside check of the inter-process stream channel: a listener written with nothing but the socket module
takes the frame that fl-ipc-frame sends, prints it in hex and answers with a frame of its own, which the tool
must print as the received command's type."""

import os
import socket
import subprocess
import sys
import tempfile

PORT = 6039
ANSWER = bytes([0x08, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00])


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            break
        data += chunk
    return data


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "ipc-%d" % PORT)
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(path)
        listener.listen(1)
        listener.settimeout(10)
        process = subprocess.Popen([tool, directory, str(PORT), "9"], stdout=subprocess.PIPE, text=True)
        try:
            connection, _ = listener.accept()
            connection.settimeout(10)
            header = read_exactly(connection, 8)
            payload = read_exactly(connection, int.from_bytes(header[4:8], "little")) if len(header) == 8 else b""
            print(header.hex(), payload.hex())
            connection.sendall(ANSWER)
            connection.close()
            output, _ = process.communicate(timeout=10)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            listener.close()
    print("tool printed:", output.strip().splitlines(), "exit", process.returncode)
    failures = []
    if header.hex() != "0800010002000000" or payload.hex() != "0900":
        failures.append("frame sent for type 9 was %s %s" % (header.hex(), payload.hex()))
    if output.strip().splitlines() != ["5"]:
        failures.append("tool printed %r instead of '5'" % output)
    if process.returncode != 0:
        failures.append("tool exited %d" % process.returncode)
    for failure in failures:
        print("FAIL:", failure)
    print("%d passed, %d failed" % (3 - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
