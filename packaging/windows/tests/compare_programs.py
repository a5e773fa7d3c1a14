"""Two builds of a Windows program are the same byte for byte; if not, says where they differ
first, in the program's own terms: a field of its headers, a section and the offset in it, or the
data appended after the program (where a setup program keeps what it installs).

Usage: compare_programs.py FIRST.exe SECOND.exe"""

import hashlib
import sys

import pefile


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def header_fields(program):
    """(start, end, name) of each field of the program's headers."""
    structures = [program.DOS_HEADER, program.NT_HEADERS, program.FILE_HEADER,
                  program.OPTIONAL_HEADER]
    structures += [entry.struct if hasattr(entry, "struct") else entry
                   for entry in program.OPTIONAL_HEADER.DATA_DIRECTORY]
    fields = []
    for structure in structures:
        start = structure.get_file_offset()
        for key in structure.__keys__:
            name = key[0]
            offset = start + structure.get_field_relative_offset(name)
            fields.append((offset, name, structure.name))
    for section in program.sections:
        name = section.Name.rstrip(b"\0").decode(errors="replace")
        fields.append((section.get_file_offset(), f"the section table's entry for {name}", ""))
    return sorted(fields)


def where(program, offset):
    """The part of a program that holds a byte, in words."""
    for section in program.sections:
        start, size = section.PointerToRawData, section.SizeOfRawData
        if start <= offset < start + size:
            name = section.Name.rstrip(b"\0").decode(errors="replace")
            return f"section {name}, at byte {offset - start:#x} of it"
    overlay = program.get_overlay_data_start_offset()
    if overlay is not None and offset >= overlay:
        return f"the data appended after the program, at byte {offset - overlay:#x} of it"
    header_end = program.OPTIONAL_HEADER.SizeOfHeaders
    if offset < header_end:
        named = None
        for start, name, structure in header_fields(program):
            if start > offset:
                break
            named = f"{structure} {name}".strip() if structure else name
        return f"the headers' {named}" if named else "the headers"
    return "the space between the sections"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data = []
    for path in sys.argv[1:]:
        try:
            with open(path, "rb") as program:
                data.append(program.read())
        except OSError as error:
            fail(str(error))
    first, second = data
    if first == second:
        print(f"ok: the same {len(first)} bytes, sha256 {hashlib.sha256(first).hexdigest()}")
        return
    offset = next((i for i, (a, b) in enumerate(zip(first, second)) if a != b),
                  min(len(first), len(second)))
    try:
        part = where(pefile.PE(data=first, fast_load=True), offset)
    except pefile.PEFormatError as error:
        part = f"a file that is no Windows program ({error})"
    fail(f"{sys.argv[1]} and {sys.argv[2]} differ first at byte {offset:#x}, in {part}"
         f" ({len(first)} against {len(second)} bytes)")


if __name__ == "__main__":
    main()
