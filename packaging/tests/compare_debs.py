"""Two Debian packages are the same byte for byte; if not, says which member differs first, and
in a member that is a tar archive, its first differing entry and how it differs.

Usage: compare_debs.py FIRST.deb SECOND.deb"""

import hashlib
import io
import sys
import tarfile

AR_MAGIC = b"!<arch>\n"
AR_HEADER = 60
# The header fields of an ar member: name, mtime, uid, gid, mode, size, each a padded string.
AR_FIELDS = (("name", 16), ("mtime", 12), ("uid", 6), ("gid", 6), ("mode", 8), ("size", 10))
TAR_FIELDS = ("type", "mode", "uid", "gid", "uname", "gname", "mtime", "size", "linkname")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def ar_members(path, data):
    """The members of an ar archive as (name, header fields, content), in their order."""
    if not data.startswith(AR_MAGIC):
        fail(f"{path} is not an ar archive")
    members, offset = [], len(AR_MAGIC)
    while offset < len(data):
        header = data[offset:offset + AR_HEADER]
        if len(header) < AR_HEADER or header[58:60] != b"`\n":
            fail(f"{path}: a broken member header at byte {offset}")
        fields, start = {}, 0
        for name, width in AR_FIELDS:
            fields[name] = header[start:start + width].decode("ascii").strip()
            start += width
        size = int(fields["size"])
        content = data[offset + AR_HEADER:offset + AR_HEADER + size]
        members.append((fields["name"].rstrip("/"), fields, content))
        offset += AR_HEADER + size + size % 2
    return members


def tar_entries(content):
    """The entries of a (compressed) tar archive as (name, attributes, file content)."""
    entries = []
    with tarfile.open(fileobj=io.BytesIO(content), mode="r:*") as archive:
        for info in archive:
            attributes = {field: getattr(info, field) for field in TAR_FIELDS}
            body = archive.extractfile(info).read() if info.isfile() else b""
            entries.append((info.name, attributes, body))
    return entries


def tar_difference(first, second):
    """How two tar archives differ, first difference only; None if their entries are the same."""
    a, b = tar_entries(first), tar_entries(second)
    for (name_a, attrs_a, body_a), (name_b, attrs_b, body_b) in zip(a, b):
        if name_a != name_b:
            return f"entry {name_a} against {name_b}"
        for field in TAR_FIELDS:
            if attrs_a[field] != attrs_b[field]:
                return f"{name_a}: {field} {attrs_a[field]!r} against {attrs_b[field]!r}"
        if body_a != body_b:
            return f"{name_a}: its content"
    if len(a) != len(b):
        extra = (a if len(a) > len(b) else b)[min(len(a), len(b))][0]
        return f"{len(a)} entries against {len(b)}, from {extra} on"
    return None


def member_difference(name, first, second):
    """How two members of the same name differ."""
    fields_a, content_a = first
    fields_b, content_b = second
    if content_a == content_b:
        for field, _ in AR_FIELDS:
            if fields_a[field] != fields_b[field]:
                return f"its archive header's {field}, {fields_a[field]} against {fields_b[field]}"
    if ".tar" in name:
        try:
            inside = tar_difference(content_a, content_b)
        except (tarfile.TarError, EOFError, OSError) as error:
            return f"its content, which does not open as a tar archive ({error})"
        if inside:
            return inside
        return "its compressed bytes, though its entries are the same"
    return "its content"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    paths = sys.argv[1:]
    data = []
    for path in paths:
        try:
            with open(path, "rb") as package:
                data.append(package.read())
        except OSError as error:
            fail(str(error))
    if data[0] == data[1]:
        print(f"ok: the same {len(data[0])} bytes, sha256 {hashlib.sha256(data[0]).hexdigest()}")
        return
    members = [ar_members(path, package) for path, package in zip(paths, data)]
    differences = []
    for (name_a, fields_a, content_a), (name_b, fields_b, content_b) in zip(*members):
        if name_a != name_b:
            differences.append(f"{name_a} against {name_b}")
            break
        if (fields_a, content_a) != (fields_b, content_b):
            how = member_difference(name_a, (fields_a, content_a), (fields_b, content_b))
            differences.append(f"{name_a}: {how}")
    if differences:
        # The members after the first often differ only in consequence (the control member's
        # checksums of a data file), so the first is named, and the others follow for the cause.
        fail(f"the packages differ first in member {differences[0]}"
             + "".join(f"\n  and in {later}" for later in differences[1:]))
    if len(members[0]) != len(members[1]):
        fail(f"the packages have {len(members[0])} and {len(members[1])} members")
    fail("the packages differ outside their members")


if __name__ == "__main__":
    main()
