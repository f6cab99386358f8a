#!/usr/bin/env python3
"""Checks what the build installs and what its Debian package declares.

check_package.py install-tree BUILD_DIR VERSION
    installs into a temporary prefix: the binary, the desktop entry, the metainfo and every icon
    are where desktops look for them, and the entry and the metainfo pass their validators.
check_package.py deb BUILD_DIR VERSION RUNTIME_LIST
    runs cpack into a temporary folder: one kovani_VERSION_ARCH.deb with the control fields and
    files it should have, depending on every package of RUNTIME_LIST and on shared libraries.
"""

import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
APP_ID = "org.kovani.kovani"
METAINFO = f"share/metainfo/{APP_ID}.metainfo.xml"
DESKTOP = f"share/applications/{APP_ID}.desktop"
EXPECTED_FILES = (
    ["bin/kovani", DESKTOP, METAINFO, f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"]
    + [f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES])

failures = []


def check(condition, text):
    print(("ok - " if condition else "FAIL - ") + text, flush=True)
    if not condition:
        failures.append(text)


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    return struct.unpack(">II", header[16:24]) if header[:8] == b"\x89PNG\r\n\x1a\n" else None


def validator_complaints(command):
    """The error and warning lines of a validator, or its failure."""
    result = subprocess.run(command, capture_output=True, text=True)
    output = result.stdout + result.stderr
    complaints = [line for line in output.splitlines() if re.match(r"^[EW]: ", line)]
    if result.returncode != 0 and not complaints:
        complaints.append(output.strip())
    return complaints


def check_install_tree(build, version):
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        tree = Path(prefix)
        missing = [name for name in EXPECTED_FILES if not (tree / name).is_file()]
        check(not missing, "installed: binary, desktop entry, metainfo, icons " + str(missing))
        wrong = [n for n in ICON_SIZES
                 if png_size(tree / f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png") != (n, n)]
        check(not wrong, f"every PNG icon has its folder's size {wrong}")

        desktop = validator_complaints(["desktop-file-validate", str(tree / DESKTOP)])
        check(not desktop, "desktop-file-validate accepts the desktop entry " + "; ".join(desktop))
        entry = (tree / DESKTOP).read_text()
        for line in ("Exec=kovani", f"Icon={APP_ID}\n", "Categories=Utility;", "StartupNotify=false",
                     "Name[zh_CN]=", "GenericName[zh_CN]=", "Comment[zh_CN]="):
            check(re.search("^" + re.escape(line), entry, re.M) is not None,
                  f"the desktop entry has {line}")
        check("NoDisplay" not in entry, "the desktop entry is shown in menus")

        metainfo = validator_complaints(
            ["appstreamcli", "validate", "--no-net", "--pedantic", str(tree / METAINFO)])
        check(not metainfo, "appstreamcli validates the metainfo " + "; ".join(metainfo))
        whole = validator_complaints(["appstreamcli", "validate-tree", "--no-net", prefix])
        check(not whole, "appstreamcli validates the installed tree " + "; ".join(whole))
        component = ElementTree.parse(tree / METAINFO).getroot()
        check(component.findtext("launchable") == f"{APP_ID}.desktop",
              f"the metainfo launches {APP_ID}.desktop")
        newest = component.find("releases/release")
        check(newest is not None and newest.get("version") == version,
              f"the newest release in the metainfo is {version}")


def check_deb(build, version, runtime_list):
    with tempfile.TemporaryDirectory() as output:
        subprocess.run(["cpack", "-B", output], cwd=build, check=True, stdout=subprocess.DEVNULL)
        architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True,
                                      text=True, check=True).stdout.strip()
        expected = Path(output) / f"kovani_{version}_{architecture}.deb"
        check(expected.is_file(), f"cpack makes {expected.name}")
        if not expected.is_file():
            return

        def field(name):
            return subprocess.run(["dpkg-deb", "-f", str(expected), name], capture_output=True,
                                  text=True, check=True).stdout.strip()

        check(field("Package") == "kovani" and field("Version") == version,
              "package kovani, version " + version)
        check(field("Section") == "utils", "section utils")
        check(bool(field("Maintainer")) and bool(field("Description")),
              "it has a maintainer and a description")
        depends = [part.strip() for part in field("Depends").split(",")]
        names = {re.split(r"[ (]", part)[0] for part in depends}
        # A name marked "?" exists only in some releases; the HEVC check below covers it.
        wanted = [line.split()[0] for line in Path(runtime_list).read_text().splitlines()
                  if line.strip() and not line.startswith("#") and not line.split()[0].endswith("?")]
        absent = [name for name in wanted if name not in names]
        check(not absent, f"it depends on every package needed to run {absent}")
        check({"libqt6core6", "libqt6quick6", "libc6"} <= names,
              "the shared libraries' packages are found by dpkg-shlibdeps")
        check("libheif-plugin-libde265 | libheif1 (<< 1.16)" in depends,
              "HEVC pictures decode with Debian 12's and newer libheif")
        contents = subprocess.run(["dpkg-deb", "-c", str(expected)], capture_output=True,
                                  text=True, check=True).stdout
        listed = {line.split()[-1].lstrip(".") for line in contents.splitlines()}
        absent = [name for name in EXPECTED_FILES if "/usr/" + name not in listed]
        check(not absent, f"it ships every installed file under /usr {absent}")


def main():
    mode, build, version = sys.argv[1:4]
    if mode == "install-tree":
        check_install_tree(build, version)
    else:
        check_deb(build, version, sys.argv[4])
    print(f"{'FAILED' if failures else 'PASSED'}: {len(failures)} failed check(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
