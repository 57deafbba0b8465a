/*
 * Checks the one- and two-dimensional tables whose indexes start at 1 and whose access throws a
 * ProgramError outside the bounds. Writes made through the indexes are compared with the flat
 * data() storage, which fixes the layout that bulk loops depend on. Filling, clearing, copying and
 * comparing are covered as well, with strings as well as numbers.
 */
#include "program_state/fixed_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pc/errors.h"

namespace korvane {
namespace {

using platform::ErrorKind;
using platform::ProgramError;

// Runs the access and passes only on a ProgramError of the right kind; an exception of another
// type is not caught here and fails the test.
template <typename F>
void ExpectIndexOutOfRange(F&& access, const std::string& label) {
  try {
    access();
    ADD_FAILURE() << label << ": no error";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::IndexOutOfRange) << label;
  }
}

TEST(Table1Test, IndexesFromOneToN) {
  Table1<int, 5> table;
  table(1) = 11;
  table(5) = 55;
  EXPECT_EQ(table.data()[0], 11);
  EXPECT_EQ(table.data()[4], 55);
  const auto& view = table;
  EXPECT_EQ(view(1), 11);
  EXPECT_EQ(view(5), 55);
  EXPECT_EQ(table.size(), 5u);
}

TEST(Table1Test, IndexOutsideBoundsIsIndexOutOfRange) {
  Table1<int, 5> table;
  const auto& view = table;
  // Takes 0 and 6, the neighbours of the valid range 1 to 5, and values further out. The const and
  // non-const operators are separate overloads, so both are tried.
  for (int index : {0, 6, -1, 1000}) {
    const std::string label = "index " + std::to_string(index);
    ExpectIndexOutOfRange([&] { table(index) = 1; }, label);
    ExpectIndexOutOfRange([&] { (void)view(index); }, label + " const");
  }
}

TEST(Table1Test, StartsZeroedAndFillsAndClears) {
  auto table = std::make_unique<Table1<int, 4>>();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ((*table)(i), 0) << i;
  table->Fill(7);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ((*table)(i), 7) << i;
  table->Clear();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ((*table)(i), 0) << i;
}

TEST(Table2Test, RecordMajorLayout) {
  Table2<int, 3, 4> table;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 4; ++j) table(i, j) = 10 * i + j;
  }
  ASSERT_EQ(table.size(), 12u);
  // Bulk loops walk data() and must meet the fields of one record together.
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 4; ++j) {
      // For example, record 2, field 3 is element (2 - 1) * 4 + (3 - 1) = 6 and holds 23.
      EXPECT_EQ(table.data()[(i - 1) * 4 + (j - 1)], 10 * i + j) << i << "," << j;
    }
  }
}

TEST(Table2Test, EitherIndexOutsideBoundsIsIndexOutOfRange) {
  Table2<int, 3, 4> table;
  const auto& view = table;
  const std::vector<std::pair<int, int>> bad = {{0, 1}, {4, 1}, {1, 0}, {1, 5}, {0, 0}, {4, 5}, {-1, 2}};
  for (const auto& [i, j] : bad) {
    const std::string label = "(" + std::to_string(i) + "," + std::to_string(j) + ")";
    ExpectIndexOutOfRange([&] { table(i, j) = 1; }, label);
    ExpectIndexOutOfRange([&] { (void)view(i, j); }, label + " const");
  }
  // (1, 5) would land on (2, 1) in the flat storage: make sure nothing was written.
  for (std::size_t k = 0; k < table.size(); ++k) EXPECT_EQ(table.data()[k], 0) << k;
  table(1, 1) = 1;
  table(3, 4) = 2;
  EXPECT_EQ(view(1, 1), 1);
  EXPECT_EQ(view(3, 4), 2);
}

TEST(Table2Test, FillClearAndCompareStrings) {
  auto names = std::make_unique<Table2<std::string, 2, 3>>();
  names->Fill("[]");
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ((*names)(i, j), "[]") << i << "," << j;
  }
  auto copy = std::make_unique<Table2<std::string, 2, 3>>(*names);
  // Equality goes by contents, and changing one element of the copy must leave the original as it
  // was.
  EXPECT_EQ(*copy, *names);
  (*copy)(2, 3) = "X";
  EXPECT_FALSE(*copy == *names);
  copy->Clear();
  EXPECT_EQ((*copy)(2, 3), "");
}

}  // namespace
}  // namespace korvane
