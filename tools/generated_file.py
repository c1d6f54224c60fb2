"""What the build-time table makers share: their command line and the writing of what they make."""

import sys
from pathlib import Path


def source_and_output(usage, package):
    """The source file and the output file named on the command line. Stops with the usage
    unless there are exactly two, and with the Debian package to install when the source is
    missing."""
    if len(sys.argv) != 3:
        raise SystemExit(usage)
    source, output = sys.argv[1:]
    if not Path(source).is_file():
        raise SystemExit(f"{source} is missing: install the Debian package {package} "
                         "(scripts/install-deps does)")
    return source, output


def write_lines(path, lines):
    """Writes the lines, each ended by a newline, as UTF-8. The file is written only when that
    changes it, so that a new run of the build redoes nothing that depends on it."""
    text = "".join(f"{line}\n" for line in lines)
    target = Path(path)
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")
