#!/usr/bin/env python3
"""Writes the rigid-group library data/groups/*.frg from standard bond lengths and angles.

Every group is built around its anchor atom at the origin (the origin line, G = 1). For a
substituent the bond to the rest of the molecule points from the anchor along -X, so the
group itself extends towards +X. The values used are listed in data/groups/README.md;
tests/core/fragment_library_test.cpp checks every file against them.
"""
import math
import os
import sys

# Bond lengths (angstrom).
CAR_CAR = 1.390   # aromatic C-C
CAR_CME = 1.506   # aromatic C - methyl C
C_C = 1.530       # C(sp3)-C(sp3)
C_F = 1.330       # C-F of CF3
C_O_ETHER = 1.430
C_O_KETONE = 1.210
C_C_KETONE = 1.500
C_N_NITRILE = 1.136
C_C_NITRILE = 1.460
C_CL = 1.770
CL_O = 1.430
B_F = 1.390
P_F = 1.590
S_O = 1.470
N_O = 1.250
H_AROMATIC = 0.95
H_METHYL = 0.98
H_METHYLENE = 0.99
H_METHINE = 1.00
O_H = 0.84

TETRAHEDRAL = math.degrees(math.acos(-1.0 / 3.0))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def scale(a, s):
    return tuple(x * s for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    return scale(a, 1.0 / math.sqrt(dot(a, a)))


def frame(axis, reference):
    """Two unit vectors perpendicular to `axis`, the first towards `reference`."""
    u = unit(axis)
    v = unit(sub(reference, scale(u, dot(reference, u))))
    return u, v, cross(u, v)


def cone(centre, axis, reference, length, angle, azimuths):
    """Atoms at `length` from `centre`, at `angle` degrees from `axis` (a unit vector from the
    centre), at the given azimuths (degrees) measured from `reference` around the axis."""
    u, v, w = frame(axis, reference)
    out = []
    for phi in azimuths:
        a, p = math.radians(angle), math.radians(phi)
        d = add(scale(u, math.cos(a)), scale(add(scale(v, math.cos(p)), scale(w, math.sin(p))),
                                            math.sin(a)))
        out.append(add(centre, scale(d, length)))
    return out


def methyl(carbon, towards, reference, length=H_METHYL):
    """Three H atoms of a methyl group on `carbon` bonded to the atom at `towards`, staggered
    against `reference` (an H points away from it)."""
    axis = unit(sub(carbon, towards))
    return cone(carbon, axis, reference, length, 180.0 - TETRAHEDRAL, [180.0, 300.0, 60.0])


def methylene(carbon, a, b, length=H_METHYLENE):
    """Two H atoms on `carbon` between neighbours `a` and `b`, H-C-H tetrahedral, in the plane
    that bisects the a-C-b angle."""
    n1, n2 = unit(sub(a, carbon)), unit(sub(b, carbon))
    bisector = unit(scale(add(n1, n2), -1.0))
    normal = unit(cross(n1, n2))
    half = math.radians(TETRAHEDRAL / 2)
    return [add(carbon, scale(add(scale(bisector, math.cos(half)), scale(normal, s * math.sin(half))),
                              length)) for s in (1, -1)]


def ring(centre, radius, start_deg):
    return [add(centre, (radius * math.cos(math.radians(start_deg + 60 * k)),
                         radius * math.sin(math.radians(start_deg + 60 * k)), 0.0))
            for k in range(6)]


ORIGIN = (0.0, 0.0, 0.0)
MINUS_X = (-1.0, 0.0, 0.0)
PLUS_X = (1.0, 0.0, 0.0)
Y = (0.0, 1.0, 0.0)


def phenyl():
    c = ring((CAR_CAR, 0.0, 0.0), CAR_CAR, 180.0)
    centre = (CAR_CAR, 0.0, 0.0)
    h = [add(p, scale(unit(sub(p, centre)), H_AROMATIC)) for p in c[1:]]
    return "C", [("C", p) for p in c[1:]] + [("H", p) for p in h]


def toluene():
    # The methyl carbon is the anchor; the ring follows along +X.
    ipso = (CAR_CME, 0.0, 0.0)
    centre = add(ipso, (CAR_CAR, 0.0, 0.0))
    c = ring(centre, CAR_CAR, 180.0)
    h = [add(p, scale(unit(sub(p, centre)), H_AROMATIC)) for p in c[1:]]
    hm = methyl(ORIGIN, ipso, (0.0, 0.0, 1.0))
    return "C", [("C", p) for p in c] + [("H", p) for p in h] + [("H", p) for p in hm]


def cf3():
    return "C", [("F", p) for p in cone(ORIGIN, PLUS_X, Y, C_F, 180.0 - TETRAHEDRAL,
                                        [180.0, 300.0, 60.0])]


def ch3():
    return "C", [("H", p) for p in cone(ORIGIN, PLUS_X, Y, H_METHYL, 180.0 - TETRAHEDRAL,
                                        [180.0, 300.0, 60.0])]


def tbu():
    carbons = cone(ORIGIN, PLUS_X, Y, C_C, 180.0 - TETRAHEDRAL, [180.0, 300.0, 60.0])
    atoms = [("C", p) for p in carbons]
    for p in carbons:
        # Each methyl staggered against the bond from the central carbon to the rest (-X).
        atoms += [("H", h) for h in methyl(p, ORIGIN, add(ORIGIN, MINUS_X))]
    return "C", atoms


def tetrahedron(symbol, length):
    d = length / math.sqrt(3.0)
    corners = [(d, d, d), (d, -d, -d), (-d, d, -d), (-d, -d, d)]
    return [(symbol, p) for p in corners]


def perchlorate():
    return "Cl", tetrahedron("O", CL_O)


def tetrafluoroborate():
    return "B", tetrahedron("F", B_F)


def sulfate():
    return "S", tetrahedron("O", S_O)


def hexafluorophosphate():
    axes = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    return "P", [("F", scale(a, P_F)) for a in axes]


def nitrate():
    return "N", [("O", (N_O * math.cos(math.radians(a)), N_O * math.sin(math.radians(a)), 0.0))
                 for a in (0.0, 120.0, 240.0)]


def water():
    half = math.radians(104.5 / 2)
    return "O", [("H", (O_H * math.cos(half), s * O_H * math.sin(half), 0.0)) for s in (1, -1)]


def dichloromethane():
    half = math.radians(112.0 / 2)
    cl = [(C_CL * math.cos(half), s * C_CL * math.sin(half), 0.0) for s in (1, -1)]
    return "C", [("Cl", p) for p in cl] + [("H", p) for p in methylene(ORIGIN, cl[0], cl[1])]


def chloroform():
    cl = cone(ORIGIN, PLUS_X, Y, C_CL, 180.0 - 108.0, [0.0, 120.0, 240.0])
    return "C", [("Cl", p) for p in cl] + [("H", scale(MINUS_X, H_METHINE))]


def acetone():
    o = (C_O_KETONE, 0.0, 0.0)
    methyls = [(C_C_KETONE * math.cos(math.radians(a)), C_C_KETONE * math.sin(math.radians(a)), 0.0)
               for a in (121.5, -121.5)]
    atoms = [("O", o)] + [("C", p) for p in methyls]
    for p in methyls:
        # One H of each methyl eclipses the C=O bond, as in the free molecule.
        hs = cone(p, unit(p), o, H_METHYL, 180.0 - TETRAHEDRAL, [0.0, 120.0, 240.0])
        atoms += [("H", h) for h in hs]
    return "C", atoms


def acetonitrile():
    n = (C_N_NITRILE, 0.0, 0.0)
    methyl_c = (-C_C_NITRILE, 0.0, 0.0)
    hs = cone(methyl_c, MINUS_X, Y, H_METHYL, 180.0 - TETRAHEDRAL, [0.0, 120.0, 240.0])
    return "C", [("N", n), ("C", methyl_c)] + [("H", h) for h in hs]


def thf_ring():
    """O at the origin on a twofold axis along X (half-chair): C2/C5 and C3/C4 are related by
    (x, y, z) -> (x, -y, -z). Solved for the bond lengths, C-O-C 110.0 and O-C-C 106.5; C-C-C follows (101.8)."""
    coc, occ = math.radians(110.0), math.radians(106.5)
    # C2 in the XY plane at angle coc/2 from X, then tilted by `t` about X; C3 found from
    # the remaining conditions by a one-dimensional search on the twist `t`.
    def build(t):
        c2 = (C_O_ETHER * math.cos(coc / 2), C_O_ETHER * math.sin(coc / 2) * math.cos(t),
              C_O_ETHER * math.sin(coc / 2) * math.sin(t))
        c5 = (c2[0], -c2[1], -c2[2])
        # C3 lies on the cone about C2->O at angle occ, at C_C from C2; choose the azimuth
        # that makes |C3 - C4| = C_C where C4 is C3 rotated about X by 180 degrees.
        axis = unit(sub(ORIGIN, c2))
        best = None
        for k in range(0, 3600):
            phi = k / 10.0
            c3 = cone(c2, axis, c5, C_C, math.degrees(occ), [phi])[0]
            c4 = (c3[0], -c3[1], -c3[2])
            gap = math.sqrt(dot(sub(c3, c4), sub(c3, c4))) - C_C
            if c3[0] > c2[0] and (best is None or abs(gap) < abs(best[0])):
                best = (gap, phi)
        return c2, c5, best

    # Refine the twist t so that the C3-C4 bond closes exactly, then refine the azimuth.
    def residual(t, phi):
        c2 = (C_O_ETHER * math.cos(coc / 2), C_O_ETHER * math.sin(coc / 2) * math.cos(t),
              C_O_ETHER * math.sin(coc / 2) * math.sin(t))
        c5 = (c2[0], -c2[1], -c2[2])
        c3 = cone(c2, unit(sub(ORIGIN, c2)), c5, C_C, math.degrees(occ), [phi])[0]
        c4 = (c3[0], -c3[1], -c3[2])
        return c2, c5, c3, c4, math.sqrt(dot(sub(c3, c4), sub(c3, c4))) - C_C

    t = math.radians(15.0)
    _, _, (gap, phi) = build(t)
    lo, hi = phi - 0.2, phi + 0.2
    for _ in range(200):  # bisection on the azimuth for an exact closure
        mid = (lo + hi) / 2
        if residual(t, lo)[4] * residual(t, mid)[4] <= 0:
            hi = mid
        else:
            lo = mid
    c2, c5, c3, c4, gap = residual(t, (lo + hi) / 2)
    if abs(gap) > 1e-9:
        sys.exit("THF ring did not close")
    return c2, c3, c4, c5


def thf():
    c2, c3, c4, c5 = thf_ring()
    atoms = [("C", c2), ("C", c3), ("C", c4), ("C", c5)]
    for c, a, b in ((c2, ORIGIN, c3), (c3, c2, c4), (c4, c3, c5), (c5, c4, ORIGIN)):
        atoms += [("H", h) for h in methylene(c, a, b)]
    return "O", atoms


GROUPS = {
    "phenyl": (phenyl, "phenyl C6H5, ipso carbon on the anchor, ring in the XY plane"),
    "CF3": (cf3, "trifluoromethyl, carbon on the anchor"),
    "tBu": (tbu, "tert-butyl C(CH3)3, quaternary carbon on the anchor, methyls staggered"),
    "CH3": (ch3, "methyl, carbon on the anchor, staggered"),
    "ClO4": (perchlorate, "perchlorate ClO4-, chlorine on the anchor"),
    "BF4": (tetrafluoroborate, "tetrafluoroborate BF4-, boron on the anchor"),
    "PF6": (hexafluorophosphate, "hexafluorophosphate PF6-, phosphorus on the anchor"),
    "SO4": (sulfate, "sulfate SO4 2-, sulfur on the anchor"),
    "NO3": (nitrate, "nitrate NO3-, nitrogen on the anchor"),
    "THF": (thf, "tetrahydrofuran C4H8O, oxygen on the anchor"),
    "toluene": (toluene, "toluene C7H8, methyl carbon on the anchor"),
    "DCM": (dichloromethane, "dichloromethane CH2Cl2, carbon on the anchor"),
    "CHCl3": (chloroform, "chloroform, carbon on the anchor"),
    "acetone": (acetone, "acetone (CH3)2CO, carbonyl carbon on the anchor"),
    "acetonitrile": (acetonitrile, "acetonitrile CH3CN, nitrile carbon on the anchor"),
    "water": (water, "water H2O, oxygen on the anchor"),
}


def row(number, symbol, p):
    # The layout "Save Fragment" writes: number, two blanks, symbol, three blanks and a
    # real 10:5 before each coordinate.
    return "%s  %s%s" % (number, symbol, "".join("   %10.5f" % (v + 0.0) for v in p))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "groups")
    for name, (build, _) in GROUPS.items():
        origin, atoms = build()
        lines = ["%d   1" % len(atoms), row("0", origin, ORIGIN)]
        lines += [row(str(n), s, p) for n, (s, p) in enumerate(atoms, start=1)]
        with open(os.path.join(folder, name + ".frg"), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
