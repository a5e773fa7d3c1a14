"""The installed copyright file is machine-readable (DEP-5), every file in it falls under a licence
whose text it gives, and that licence is the one the AppStream metainfo declares for the project.

Usage: check_copyright.py ROOT ID PACKAGE, with ROOT an install tree (a DESTDIR with usr/ in it),
ID the AppStream component's id and PACKAGE the Debian package's name."""

import os
import sys
import xml.etree.ElementTree as ElementTree

from debian.copyright import Copyright, Error

ROOT, APP_ID, PACKAGE = sys.argv[1:]
COPYRIGHT = os.path.join(ROOT, "usr", "share", "doc", PACKAGE, "copyright")
METAINFO = os.path.join(ROOT, "usr", "share", "metainfo", APP_ID + ".metainfo.xml")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


try:
    with open(COPYRIGHT, encoding="utf-8") as source:
        copyright = Copyright(source, strict=True)
except (OSError, Error, ValueError) as error:
    fail(f"{COPYRIGHT}: {error}")

for field in ("upstream_name", "upstream_contact"):
    if not getattr(copyright.header, field):
        fail(f"the header has no {field}")

# A licence's text is in its Files paragraph or in a License paragraph of the same name.
texts = {p.license.synopsis: p.license.text for p in copyright.all_license_paragraphs()}
files_paragraphs = list(copyright.all_files_paragraphs())
if not files_paragraphs:
    fail("no Files paragraph")
for paragraph in files_paragraphs:
    patterns = " ".join(paragraph.files)
    if not paragraph.copyright:
        fail(f"Files: {patterns} has no Copyright")
    licence = paragraph.license
    if not licence or not licence.synopsis:
        fail(f"Files: {patterns} has no License")
    if not (licence.text or texts.get(licence.synopsis)):
        fail(f"Files: {patterns}: no text for the licence {licence.synopsis}")

# The catch-all paragraph covers every file that no other paragraph names: the project's own.
everything = next((p for p in files_paragraphs if p.files == ("*",)), None)
if everything is None:
    fail("no Files: * paragraph")
project_licence = ElementTree.parse(METAINFO).getroot().findtext("project_license")
if everything.license.synopsis != project_licence:
    fail(
        f"the files are under {everything.license.synopsis}, "
        f"the metainfo declares {project_licence}"
    )
print(f"ok: {len(files_paragraphs)} Files paragraph(s), all files under {project_licence}")
