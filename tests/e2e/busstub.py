"""A socket where a D-Bus bus would be, which never answers as a bus does: run as
`busstub.py PATH MODE`, it listens at PATH and writes "connected N" on stdout for each client, then
"ready" once it listens. MODE says how far it goes with each client:
  silent         accepts and never says a word;
  authenticated  accepts the authentication, then says nothing more;
  first-only     lets the first client register, as a bus answers Hello, then ignores every later
                 client: a bus that answers a quick look and then never again."""

import os
import socket
import struct
import sys
import threading


def hello_reply(serial):
    """A method return to the Hello call with that serial, naming the client ":1.1"."""
    def field(code, signature, value):
        return bytes([code, len(signature)]) + signature.encode() + b"\0" + value

    fields = field(5, "u", struct.pack("<I", serial))  # 8 bytes: the next field stays aligned
    fields += field(8, "g", b"\x01s\0")
    body = struct.pack("<I", 4) + b":1.1\0"
    header = b"l\x02\x01\x01" + struct.pack("<III", len(body), 1, len(fields)) + fields
    return header + b"\0" * (-len(header) % 8) + body


def serve(client, number, mode):
    data = b""
    if mode == "silent" or (mode == "first-only" and number > 1):
        while client.recv(4096):
            pass
        return
    while b"\r\n" not in data:
        chunk = client.recv(4096)
        if not chunk:
            return
        data += chunk
    client.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
    if mode == "authenticated":
        while client.recv(4096):
            pass
        return
    # BEGIN, then the Hello call, whose serial stands at bytes 8 to 12 of the message.
    data = b""
    while b"BEGIN\r\n" not in data or len(data.split(b"BEGIN\r\n", 1)[1]) < 16:
        chunk = client.recv(4096)
        if not chunk:
            return
        data += chunk
    message = data.split(b"BEGIN\r\n", 1)[1]
    client.sendall(hello_reply(struct.unpack("<I", message[8:12])[0]))
    while client.recv(4096):
        pass


def main():
    path, mode = sys.argv[1], sys.argv[2]
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(16)
    print("ready", flush=True)
    number = 0
    while True:
        client, _ = listener.accept()
        number += 1
        print(f"connected {number}", flush=True)
        threading.Thread(target=serve, args=(client, number, mode), daemon=True).start()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        os._exit(0)
