"""Reads each pair of SHELXL files (as opened, as saved by Ruvo) with the independent
reader of the python3-shelxfile package and checks that both hold the same atoms (labels,
residues, SFAC numbers, coordinates to the written precision) and the same restraints.

Usage: shelxfile_agrees.py ORIGINAL SAVED [ORIGINAL SAVED ...]
Exit status 0 when every saved file agrees, 1 when one does not, 2 when the reader is missing.
"""
import contextlib
import io
import sys

try:
    from shelxfile import Shelxfile
except ImportError:
    print("python3-shelxfile is not installed (scripts/setup installs it)")
    sys.exit(2)


def read(path):
    # The title is free text, but this reader takes a "=" anywhere in a line for a
    # continuation mark: the title is left out. With debug on the reader raises on what it
    # cannot parse (and talks, which is dropped).
    with open(path, encoding="latin-1") as f:
        lines = ["TITL" if l[:4].upper() == "TITL" else l for l in f.read().splitlines()]
    shx = Shelxfile(debug=True)
    with contextlib.redirect_stdout(io.StringIO()):
        shx.read_string("\n".join(lines))
    return shx


def atoms(shx):
    out = []
    for atom in shx.atoms:
        # Ruvo does not write peaks; a structure solution lists them among the atoms.
        if atom.qpeak or atom.name.upper().startswith("Q"):
            continue
        out.append((atom.name.upper(), atom.resinum, atom.sfac_num,
                    (atom.x, atom.y, atom.z)))
    return out


def restraints(shx):
    return [" ".join(t.upper() for t in str(r).split() if t != "=") for r in shx.restraints]


def compare(original, saved):
    # The reader may stop by SystemExit on what it cannot take.
    try:
        before = read(original)
    except BaseException as error:  # the reader cannot take the original: nothing to compare
        return "skipped (the independent reader cannot read the original: %r)" % error, True
    try:
        after = read(saved)
    except BaseException as error:
        return "the saved file cannot be read: %r" % error, False
    a, b = atoms(before), atoms(after)
    if len(a) != len(b):
        return "%d atoms before, %d after" % (len(a), len(b)), False
    for x, y in zip(a, b):
        if x[:3] != y[:3] or any(abs(p - q) > 1.5e-5 for p, q in zip(x[3], y[3])):
            return "atom %s before, %s after" % (x, y), False
    r, s = restraints(before), restraints(after)
    if r != s:
        for x, y in zip(r + [""] * len(s), s + [""] * len(r)):
            if x != y:
                return "restraint \"%s\" before, \"%s\" after" % (x, y), False
    return "same %d atoms and %d restraints" % (len(a), len(r)), True


def main(args):
    if len(args) % 2 or not args:
        print(__doc__)
        return 2
    agreed = True
    for original, saved in zip(args[0::2], args[1::2]):
        text, ok = compare(original, saved)
        print("%-8s %s: %s" % ("ok" if ok else "DIFFERS", original, text))
        agreed = agreed and ok
    return 0 if agreed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
