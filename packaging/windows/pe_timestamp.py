"""Sets the time stamp in a Windows program's file header, which the linker sets for the programs
it links but NSIS leaves as its own stub's.

Usage: pe_timestamp.py SECONDS PROGRAM.exe"""

import struct
import sys

# Where the DOS header keeps the offset of the PE signature, and how far past the signature the
# file header keeps its time stamp (after the machine and the number of sections).
PE_OFFSET_FIELD = 0x3C
TIMESTAMP_IN_HEADER = 8


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    seconds, path = int(sys.argv[1]), sys.argv[2]
    with open(path, "r+b") as program:
        program.seek(PE_OFFSET_FIELD)
        (signature,) = struct.unpack("<I", program.read(4))
        program.seek(signature)
        if program.read(4) != b"PE\0\0":
            sys.exit(f"{path} is not a Windows program")
        program.seek(signature + TIMESTAMP_IN_HEADER)
        program.write(struct.pack("<I", seconds))


if __name__ == "__main__":
    main()
