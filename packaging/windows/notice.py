"""Makes the setup program's notice page and its publisher from the program's copyright file
(packaging/copyright, in Debian's machine-readable format), so that the setup program says
what the Debian package says.

Writes NOTICE.txt, the German text of the licence under the copyright line, as UTF-8 with a byte
order mark and CR LF, which is how NSIS reads a Unicode text page; and NSH, the publisher and the
copyright line as NSIS defines.

Usage: notice.py COPYRIGHT NOTICE.txt NSH"""

import re
import sys


def paragraphs(text):
    """The copyright file's paragraphs, each a list of its lines."""
    return [block.splitlines() for block in re.split(r"\n\s*\n", text.strip())]


def field(paragraph, name):
    """The first line of a field's value, or None."""
    for line in paragraph:
        if line.startswith(name + ":"):
            return line[len(name) + 1:].strip()
    return None


def licence_text(paragraph):
    """The German text of a stand-alone licence paragraph: its body up to the first empty line
    (" ."), where the English translation follows."""
    body = []
    for line in paragraph[1:]:
        if line.strip() == ".":
            break
        body.append(line.strip())
    return body


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, notice, nsh = sys.argv[1:]
    with open(source, encoding="utf-8") as file:
        blocks = paragraphs(file.read())
    files = next((block for block in blocks if field(block, "Files") == "*"), None)
    copyright_line = field(files, "Copyright") if files else None
    licence_name = field(files, "License") if files else None
    licence = next((block for block in blocks
                    if block[0] == f"License: {licence_name}" and len(block) > 1), None)
    if not copyright_line or not licence:
        sys.exit(f"{source}: no Files: * paragraph with its Copyright and License text")
    # The holder is what follows the years.
    publisher = re.sub(r"^[0-9][0-9, -]*\s+", "", copyright_line)
    lines = [f"Copyright {copyright_line}", ""] + licence_text(licence)
    with open(notice, "w", encoding="utf-8-sig", newline="\r\n") as file:
        file.write("\n".join(lines) + "\n")
    with open(nsh, "w", encoding="utf-8-sig") as file:
        file.write(f'!define PUBLISHER "{publisher}"\n')
        file.write(f'!define COPYRIGHT "Copyright {copyright_line}"\n')


if __name__ == "__main__":
    main()
