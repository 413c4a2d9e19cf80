// OMIT from the most disagreeable reflections and split atoms from the principal U section
// of a SHELXL listing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/commands.h"
#include "common/text.h"
#include "ins_file_fixture.h"
#include "listing/listing_sections.h"
#include "listing/omit_window.h"
#include "listing/split_window.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Corpus .res files and their .lst listings share a stem in this folder, and each test names the
// pair it needs.
const fs::path kCorpus = fs::path(RUVO_CORPUS_DIR) / "lst";

// Each fixture owns a registry with every command registered against the fixture's workspace, so
// tests reach handlers and setters by their form names.
class ListingTools : public testing::InsFileFixture {
 protected:
  ListingTools() { registerAllCommands(registry, ws); }

  // Opens `res` (a .res of the corpus) as work/x.res, with `lst` beside it as x.lst.
  void openPair(const fs::path& res, const fs::path& lst) {
    // With default options copy_file fails when x.res already exists, so openPair can run only
    // once per fixture.
    fs::copy_file(res, folder / "x.res");
    // An empty listing path leaves x.res without an x.lst beside it, which the missing-listing
    // test relies on.
    if (!lst.empty()) fs::copy_file(lst, folder / "x.lst");
    ASSERT_TRUE(open(folder / "x.res"));
    // Drains what the open reported, so later message checks see only what the listing commands
    // say.
    takeMessages();
  }
  void run(const std::string& handler) {
    // An ASSERT here returns from the helper only, and the calling test goes on after the failure
    // is recorded.
    ASSERT_TRUE(registry.hasHandler(handler)) << handler;
    runReportingErrors(ws, *registry.handler(handler));
  }
  void set(const std::string& setter, const std::string& value) {
    ASSERT_TRUE(registry.setter(setter)) << setter;
    (*registry.setter(setter))(value);
  }
  std::vector<std::string> commandLines() const {
    // Only the first CommandCount entries of CommandLine are live, so copying just those lets
    // before/after comparisons ignore whatever lies beyond.
    return {ws.model.CommandLine.begin(), ws.model.CommandLine.begin() + ws.model.CommandCount};
  }
  // Non-H atoms are numbered from 1, which leaves 0 free to mean that no atom has the label.
  int nonHIndex(const std::string& label) const {
    for (int i = 1; i <= ws.model.NonHCount; ++i) {
      if (ws.model.NonHLabel[static_cast<std::size_t>(i)] == label) return i;
    }
    return 0;
  }

  CommandRegistry registry;
};

TEST_F(ListingTools, EveryCorpusListingFillsTheReflectionTable) {
  for (const char* name :
       {"NaCl", "iam_HMa_8HQ", "iam_L-Alanin", "iam_Xylitol", "p21c_dsr", "p21c_sf051a"}) {
    SCOPED_TRACE(name);
    // readListing is driven by InsFileName alone here: nothing is opened, so the workspace model
    // is not loaded.
    ws.InsFileName = (kCorpus / (std::string(name) + ".res")).string();
    std::optional<std::vector<std::string>> read = readListing(ws);
    ASSERT_TRUE(read);
    const std::vector<std::string>& listing = *read;
    const ReflectionTable table = disagreeableReflections(listing);
    const std::vector<std::string>& rows = table.rows;
    // Index of the first reflection inside rows, whose row 0 is the marker line checked below.
    const auto first = static_cast<std::size_t>(table.firstReflection);
    // SHELXL-97 style: marker, blank, heading, blank; newer ones explain the columns first.
    EXPECT_EQ(first, std::string(name) == "p21c_sf051a" ? 4u : 6u);
    ASSERT_GT(rows.size(), first);
    EXPECT_EQ(rows[0].substr(0, 30), " Most Disagreeable Reflections");
    // The column heading sits two rows above the first reflection in both layouts: row 2 when
    // first is 4, and row 4 when first is 6.
    EXPECT_NE(rows[first - 2].find("Fo^2"), std::string::npos);
    for (std::size_t r = first; r < rows.size(); ++r) {
      // Every row from first on must carry an integer as its first word and a number as its eighth
      // word, read with the flag set.
      EXPECT_TRUE(parseInteger(wordAt(rows[r], 1))) << rows[r];
      EXPECT_TRUE(parseNumber(wordAt(rows[r], 8, true))) << rows[r];
    }
    // No corpus listing suggests a split; the non-positive-definite lines are long enough.
    const std::vector<std::string> tails = splitSuggestionTails(listing);
    EXPECT_EQ(tails.size(), std::string(name) == "iam_Xylitol" ? 2u : 0u);
  }
}

TEST_F(ListingTools, OmitLandsAboveLsInTheListingsForm) {
  openPair(kCorpus / "p21c_sf051a.res", kCorpus / "p21c_sf051a.lst");
  run("OMITHKLusinglst1Click");
  const OmitWindow& window = ws.windows.omit;
  EXPECT_TRUE(window.visible);
  // 50 reflections after the marker line and the three lines below it.
  ASSERT_EQ(window.table.rowCount(), 54);
  // Rows 4 to 53 are the fifty reflections, and the last one has indices 9 0 0.
  EXPECT_EQ(window.table.cell(53, 0).substr(0, 14), "     9   0   0");

  const std::vector<std::string> before = commandLines();
  // The three instruction rows are recorded so the shift that each added OMIT causes can be
  // checked.
  const int ls = ws.model.LsRow, fmap = ws.model.FmapRow, wght = ws.model.WghtRow;
  for (int header = 0; header < 4; ++header) {  // rows 0-3 are no reflections
    set("TForm7.StringGrid1", std::to_string(header));
    run("TForm7.AddOMIT");
  }
  // Choosing any header row and adding inserts nothing.
  EXPECT_EQ(commandLines(), before);

  set("TForm7.StringGrid1", "4");
  // Selecting row 4, the first reflection, fills h, k, l and the resolution from that row.
  EXPECT_EQ(window.h + "|" + window.k + "|" + window.l + "|" + window.resolution, "3|0|12|1.40");
  run("TForm7.AddOMIT");
  set("TForm7.Edit3", "13");  // the user may edit the fields before adding
  run("TForm7.AddOMIT");
  // The table marks a row Used once an OMIT is added from it.
  EXPECT_EQ(window.table.cell(4, 1), "Used");
  // Each OMIT goes in at the L.S. row and pushes that row down: the first OMIT lands at ls, the
  // edited one at ls + 1, and L.S. ends at ls + 2.
  EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(ls)], "OMIT 3 0 12");
  EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(ls + 1)], "OMIT 3 0 13");
  EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(ls + 2)].substr(0, 4), "L.S.");
  EXPECT_EQ(ws.model.LsRow, ls + 2);
  // FMAP and WGHT move by the same two lines, so the stored row numbers keep pointing at their
  // instructions.
  EXPECT_EQ(ws.model.FmapRow, fmap + 2);
  EXPECT_EQ(ws.model.WghtRow, wght + 2);
  EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(ws.model.WghtRow)].substr(0, 4), "WGHT");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ListingTools, MissingListingDoesNothingAndMissingSectionsShowEmptyWindows) {
  // No listing is copied here, so both commands find nothing, open no window and report nothing.
  openPair(kCorpus / "p21c_sf051a.res", {});
  run("OMITHKLusinglst1Click");
  run("SplitAtomusinglst1Click");
  EXPECT_FALSE(ws.windows.omit.visible);
  EXPECT_FALSE(ws.windows.split.visible);
  EXPECT_TRUE(takeMessages().empty());

  // This listing ends right after the marker line, so it holds no reflections and no split
  // section.
  write("x.lst", " A listing cut short before its tables\n\n Most Disagreeable Reflections\n");
  run("OMITHKLusinglst1Click");
  EXPECT_TRUE(ws.windows.omit.visible);
  EXPECT_EQ(ws.windows.omit.table.rowCount(), 1);  // the marker alone, nothing to add
  set("TForm7.StringGrid1", "0");
  // Adding from the marker row must neither insert nor report anything, and the final message
  // check confirms it.
  run("TForm7.AddOMIT");
  run("SplitAtomusinglst1Click");
  EXPECT_TRUE(ws.windows.split.visible);
  // The split table keeps only its header when the listing has no suggestions.
  EXPECT_EQ(ws.windows.split.table.rowCount(), 1);
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ListingTools, SplitAddsTwoFixedHalfAtomsOnceHoweverOftenTheCommandRuns) {
  // The .res comes from the corpus, but the listing comes from test data that holds split
  // suggestions.
  openPair(kCorpus / "p21c_sf051a.res", fs::path(RUVO_TEST_DATA_DIR) / "split_suggestions.lst");
  const int count = ws.model.NonHCount;
  const int c2 = nonHIndex("C2");
  ASSERT_GT(c2, 0);
  run("SplitAtomusinglst1Click");
  const SplitWindow& window = ws.windows.split;
  EXPECT_TRUE(window.visible);
  ASSERT_EQ(window.table.rowCount(), 11);  // one batch of ten below the header
  // Atom names start with a space in the table, and rows past the suggestions stay empty, as row 5
  // shows.
  EXPECT_EQ(window.table.cell(1, 1).substr(0, 3), " O1");
  EXPECT_EQ(window.table.cell(4, 1).substr(0, 3), " C5");
  EXPECT_EQ(window.table.cell(5, 1), "");

  set("TForm8.StringGrid1", "2");
  // Selecting row 2 names the halves of C2 and copies the six suggested coordinates, the first
  // half's x y z first.
  EXPECT_EQ(window.atomName + " " + window.intoName + " " + window.andName, "C2 C2A C2B");
  EXPECT_EQ(window.positions, (std::array<std::string, 6>{"0.1988", "1.0141", "0.5101", "0.1893",
                                                          "1.0060", "0.5152"}));
  run("TForm8.AddSplitAtoms");
  // This first add inserts both halves and marks the row, and the atom count checked further down
  // shows that this was the only add to reach the model.
  EXPECT_EQ(window.table.cell(2, 0), "Added");
  run("TForm8.AddSplitAtoms");  // the marked row: silently nothing
  EXPECT_TRUE(takeMessages().empty());
  run("SplitAtomusinglst1Click");  // a fresh table without the marks
  set("TForm8.StringGrid1", "2");
  // Row 2 is unmarked on the fresh table, so this add reaches the model, finds C2A or C2B already
  // there and is refused with the message read below, and the window ends hidden.
  run("TForm8.AddSplitAtoms");
  EXPECT_FALSE(window.visible);
  // There are two new atoms in total, and NonHTotal equals the count, so no expanded copies
  // linger.
  ASSERT_EQ(ws.model.NonHCount, count + 2);
  EXPECT_EQ(ws.model.NonHTotal, count + 2);
  const StructureModel& m = ws.model;
  for (int i : {count + 1, count + 2}) {
    const auto n = static_cast<std::size_t>(i);
    // Each half takes C2's scattering type, occupancy 0.5 with code 10, is isotropic and has U
    // 0.05.
    EXPECT_EQ(m.NonHSfac[n], m.NonHSfac[static_cast<std::size_t>(c2)]);
    EXPECT_DOUBLE_EQ(m.NonHSof[n], 0.5);
    EXPECT_EQ(m.ParamCode[kNonH][n][kParamSof], 10);
    EXPECT_EQ(m.NonHAniso[n], 0);
    EXPECT_DOUBLE_EQ(m.NonHU11[n], 0.05);
  }
  EXPECT_EQ(m.NonHLabel[static_cast<std::size_t>(count + 1)], "C2A");
  EXPECT_EQ(m.NonHLabel[static_cast<std::size_t>(count + 2)], "C2B");
  // C2B's z is the sixth suggested number, 0.5152.
  EXPECT_DOUBLE_EQ(m.FracZ[kNonH][static_cast<std::size_t>(count + 2)], 0.5152);
  EXPECT_EQ(nonHIndex("C2"), c2);                            // the atom itself stays
  const std::vector<std::string> messages = takeMessages();  // the rerun's refusal is told
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("C2A or C2B is already in the list"), std::string::npos);

  // The non-positive-definite row names no split: nothing is added, nothing is converted.
  set("TForm8.StringGrid1", "3");
  // Row 3 belongs to Si1, a non-positive-definite line and not a split suggestion.
  EXPECT_EQ(window.atomName, "Si1");
  run("TForm8.AddSplitAtoms");
  EXPECT_EQ(ws.model.NonHCount, count + 2);
}

}  // namespace
}  // namespace ruvo
