/*
 * Tests the band lookup and the log form's two field checks with tables of cases.
 * BandFromFrequency turns kHz into a band in metres, and BandText pads that band to five
 * characters. LeaveCheck judges one field's text when the cursor leaves it in a given direction.
 * SaveCheckPasses judges a whole Reception before it is stored. The save cases start from one
 * record that passes and change a single field, so each failure points at that field.
 */
#include <gtest/gtest.h>

#include "log/band.h"
#include "log/checks.h"
#include "store/logbook.h"

namespace tav {
namespace {

// The edge cases show the cut-offs: 9900 is still 31 but 9900.5 is 30. Frequencies of 0.4, 0,
// negative values and 6e9 kHz all give 0.
TEST(Band, FromTheTableOrTheWavelength) {
  struct Case {
    double kHz;
    int metres;
  } cases[] = {
      {2300, 120}, {2500, 120}, {7000, 43},  {7200, 41},  {1000, 300}, {1500, 200}, {14000, 21},
      {26800, 11}, {30000, 10}, {9500, 31},  {9900, 31},  {9900.5, 30}, {5950, 49},  {12050.1, 25},
      {9.5, 30000}, {0.4, 0},    {0, 0},      {-9500, 0},  {6e9, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BandFromFrequency(c.kHz), c.metres) << c.kHz << " kHz";
}

// Digits are left-aligned and padded with blanks to five characters, so 49 becomes "49" followed
// by three blanks.
TEST(Band, StoredAsDigitsPaddedToFive) {
  EXPECT_EQ(BandText(49), "49   ");
  EXPECT_EQ(BandText(300), "300  ");
  EXPECT_EQ(BandText(30000), "30000");
  EXPECT_EQ(BandText(0), "0    ");
}

TEST(LeaveCheck, ByField) {
  using R = LeaveResult;
  constexpr auto F = Direction::Forward, B = Direction::Backward;
  struct Case {
    int field;
    const char* text;
    Direction dir;
    R expected;
  } cases[] = {
      {1, "", F, R::FailSilently},   {1, "", B, R::Pass},          {1, "9.5", F, R::Pass},
      {1, "30000", F, R::Pass},      {1, "9", F, R::Invalid},      {1, "30000.5", F, R::Invalid},
      {1, ".", B, R::Invalid},       {1, "9500", F, R::Pass},      {2, "24:00", F, R::Invalid},
      {2, "23:59", F, R::Pass},      {2, "12:60", B, R::Invalid},  {2, "12:5", F, R::Invalid},
      {2, "12:", F, R::Invalid},     {2, "1234", F, R::Invalid},   {2, "", F, R::Invalid},
      {3, "00:00@", F, R::Pass},     {4, "12-31-94", F, R::Pass},  {4, "00-00-00", F, R::Pass},
      {4, "13-01-94", F, R::Invalid}, {4, "12-32-94", F, R::Invalid}, {4, "12/31/94", F, R::Invalid},
      {4, "", F, R::Invalid},        {10, "45444", F, R::Pass},    {10, "4544", F, R::Pass},
      {10, "45464", F, R::Invalid},  {10, "", F, R::Pass},         {10, "9", B, R::Invalid},
      {5, "anything", F, R::Pass},   {17, "", F, R::Pass},         {19, "", F, R::Pass},
      // Parts of one digit, as the masks leave them when a ":" or "-" is typed.
      {2, "1::30", F, R::Invalid},   {3, "1::30@", B, R::Invalid}, {2, " 1:30", F, R::Invalid},
      {4, "1--31-94", F, R::Invalid}, {4, "12--3-94", F, R::Invalid}, {4, "12-31-", F, R::Invalid},
      {4, "12-31-9", F, R::Invalid}, {4, "12-31-94@", F, R::Pass},
      // Days past the end of their month; 02-29 only in a leap year.
      {4, "02-30-95", F, R::Invalid}, {4, "04-31-95", B, R::Invalid}, {4, "02-29-95", F, R::Invalid},
      {4, "02-29-96", F, R::Pass},    {4, "02-29-00", F, R::Pass},    {4, "11-30-95", F, R::Pass},
      {4, "09-31-95", F, R::Invalid}, {4, "02-28-95", F, R::Pass},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LeaveCheck(c.field, c.text, c.dir), c.expected)
        << "field " << c.field << " \"" << c.text << "\" " << (c.dir == F ? "forward" : "backward");
}

// The save rules differ from the leave rules. At save, 24:00 passes, and so do 99-99-99 and an
// empty date. Days past the end of a month, such as 06-31-94, still fail. A four-digit SINPO
// passes on leaving but fails at save.
TEST(SaveCheck, ByField) {
  // The form's texts by field number, as EnteredReception puts them.
  const char* const texts[] = {"     9500", "23:05", "23:35", "12-21-94", "AM", "", "", "", "", "45444",
                               "",          "",      "",      "",         "",   "", "N", "N", "31   "};
  Reception good;
  // FormFieldColumn gives a pointer to a Reception member for each form field number, so texts[f -
  // 1] fills the record in form order.
  for (int f = 1; f <= kLogFormFields; ++f) good.*FormFieldColumn(f).member = texts[f - 1];
  ASSERT_TRUE(SaveCheckPasses(good));
  struct Case {
    int field;
    const char* text;
    bool passes;
  } cases[] = {
      {1, "", false},        {1, "9", false},        {1, "30001", false},   {1, "9.5", true},
      {2, "24:00", true},    {2, "25:00", false},    {3, "12:60", false},   {3, "12-30", false},
      {2, "12:34@", true},   {2, "12:75@", false},   {2, "12:", false},     {10, "4544", false},
      {10, "", false},       {10, "45064", false},   {10, "55555", true},   {18, " ", false},
      {18, "y", true},       {17, "", true},         {19, "", false},       {19, "0", true},
      {4, "99-99-99", true}, {4, "", true},          {6, "", true},         {3, "1::30@", false},
      {4, "1--31-94", true},  {4, "02-30-95", false}, {4, "06-31-94", false}, {4, "02-29-95", false},
      {4, "02-29-96", true},
  };
  for (const Case& c : cases) {
    // Each case copies the passing record and changes one field, so that field alone decides the
    // result.
    Reception t = good;
    t.*FormFieldColumn(c.field).member = c.text;
    EXPECT_EQ(SaveCheckPasses(t), c.passes) << "field " << c.field << " \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace tav
