"""What a Windows program says of itself: its version resource, read as Explorer reads it, and the
time stamp in its file header."""

import pefile


def version_info(path):
    """The version resource's strings ({"ProductVersion": "1.0", ...}), and under "fixed version"
    its binary product version as four numbers; empty if the program has none."""
    program = pefile.PE(path, fast_load=True)
    program.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    found = {}
    for info in getattr(program, "FileInfo", None) or []:
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                found.update({key.decode(): value.decode() for key, value in table.entries.items()})
    for fixed in getattr(program, "VS_FIXEDFILEINFO", None) or []:
        found["fixed version"] = (fixed.ProductVersionMS >> 16, fixed.ProductVersionMS & 0xFFFF,
                                  fixed.ProductVersionLS >> 16, fixed.ProductVersionLS & 0xFFFF)
    return found


def time_stamp(path):
    """The time stamp in the program's file header, in seconds since 1970."""
    return pefile.PE(path, fast_load=True).FILE_HEADER.TimeDateStamp
