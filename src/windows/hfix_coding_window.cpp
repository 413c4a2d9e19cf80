/*
 * Describes the two digits of an HFIX code and keeps m (1..16), n (1..9), their texts and the code
 * line consistent. setM clamps m, picks its text and may reset n to the usual partner before
 * calling setN. setN clamps n and rebuilds the code text. open refreshes everything through setM.
 * adoptAndQuit copies m and n into the workspace's edit inputs, then closes, which hides the
 * window and redraws.
 */
#include "windows/hfix_coding_window.h"

#include <algorithm>
#include <array>

#include "app/workspace.h"
#include "graphics/renderer.h"

namespace ruvo {

std::string HfixCodingWindow::describeM(int m) {
  static const std::array<const char*, 16> texts = {
      "(m=1) Tertiary CH (sp3);  Often combined with riding (n=3)",
      "(m=2) Secondary CH2 (sp3);  Often combined with riding (n=3)",
      "(m=3) Idealized CH3 in Staggered (sp3);  ---> Usually, m= 13",
      "(m=4) Aromatic CH (sp2) & Amide NH (sp2);  Often combined with riding (n=3)",
      "(m=5) Next five non-hydrogen atoms are fitted to a regular pentagon (d=1.42 A)",
      "(m=6) Next six non-hydrogen atoms are fitted to a regular hexagon (d=1.39 A)",
      "(m=7=6 In Shelxl-97) This is included for uppwards compatibility from Shelxl-76",
      "(m=8) Idealized OH with X-O-H angle tetrahedral (sp3);  Conformation will also be "
      "considered automatically",
      "(m=9) Idealized terminal X=CH2 or X=NH2;  Often combined with riding (n=3)",
      "(m=10) Idealized pentamethylcyclopentadienyl (Cp*);  Use with five ring carbons;  Use "
      "of AFIX 109 recommended",
      "(m=11) Idealized naphthalene group with equal bonds (d=1.39 A);  Use of AFIX 116 "
      "recommended",
      "(m=12) Idealized disordered CH3 (sof codes 21 (1*fv(2)) and -21 (1*(1-fv(2))) should be "
      "used)",
      "(m=13) Idealized CH3 in tetrahedral angles (sp3);  Usually, AFIX 137 (Rotatin Refinement "
      "n=7)",
      "(m=14) Idealized OH group, with tetrahedral X-O-H;  Usually, AFIX147 (Rotatin Refinement "
      "n=7)",
      "(m=15) BH group bonded to 4/5 atoms in polyhedron",
      "(m=16) Acetylenic C-H with linear X-C-H (sp);  Usually used as AFIX 163 (Riding n=3)",
  };
  // Values outside 1..16 give an empty text; the index is m-1, so m=5 reads the pentagon line.
  return m >= 1 && m <= 16 ? texts[static_cast<std::size_t>(m - 1)] : "";
}

std::string HfixCodingWindow::describeN(int n) {
  static const std::array<const char*, 9> texts = {
      "(n=1) The coordinates, s.o.f., and Uiso/Uij will be fixed",
      "(n=2) The s.o.f. and Uiso/Uij will be fixed, but the XYZs will be refined",
      "(n=3) The so-called \"Riding Model\"; Hs are shifted in accordance with the shift of "
      "parent aniso-atom",
      "(n=4) Similar to n=3, except that X-H distance is free to refine",
      "(n=5) Next atom(s) are dependent atoms in a rigid group",
      "(n=6) The next atom is the \"pivot atom\" in  a rigid group",
      "(n=7) Permit rotation about Y-X for Y-X-H protons, suitable for -CH3 and -OH",
      "(n=8) Similar to n=7, except that X-H distances may also be varied equally",
      "(n=9) The first (pivot) atom of a new \"variable metric\" rigid group",
  };
  return n >= 1 && n <= 9 ? texts[static_cast<std::size_t>(n - 1)] : "";
}

void HfixCodingWindow::open(Workspace&) {
  visible = true;
  setM(m);
}

void HfixCodingWindow::setM(int value) {
  // Clamping makes any input usable: 0 becomes 1 and 20 becomes 16.
  m = std::clamp(value, 1, 16);
  descriptionM = describeM(m);
  // The usual riding or rotating partner of these geometries.
  if (m == 1 || m == 2 || m == 4 || m == 15 || m == 16) n = 3;
  if (m == 13 || m == 14) n = 7;
  // setN runs even when n was not reset, so the n text and the code follow the new m; e.g. m=13
  // sets n=7 and the code "AFIX  137".
  setN(n);
}

void HfixCodingWindow::setN(int value) {
  n = std::clamp(value, 1, 9);
  descriptionN = describeN(n);
  // The digits are joined without a separator: m=4, n=3 gives "AFIX  43", and m=13, n=7 gives
  // "AFIX  137".
  code = "AFIX  " + std::to_string(m) + std::to_string(n);
}

void HfixCodingWindow::adoptAndQuit(Workspace& ws) {
  // setM and setN change only this window, so the chosen digits reach the edit inputs by this
  // copy.
  ws.edit.HfixM = m;
  ws.edit.HfixN = n;
  close(ws);
}

void HfixCodingWindow::close(Workspace& ws) {
  visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

// Values are the current state; both descriptions stay empty until setM or setN has run.
std::vector<std::pair<std::string, std::string>> HfixCodingWindow::fields() const {
  return {{"m", std::to_string(m)},
          {"n", std::to_string(n)},
          {"DescriptionM", descriptionM},
          {"DescriptionN", descriptionN},
          {"Code", code}};
}

}  // namespace ruvo
