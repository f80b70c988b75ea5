/*
 * Checks that tabs between cells become one comma and space, even around empty cells.
 */
#include "ui/spokenlist.h"

#include <gtest/gtest.h>

TEST(SpokenTabs, CellsAreSpokenWithCommasBetween) {
  EXPECT_EQ(SpokenTabs("Check: 200\tAmount: 2.00\tDescription: Rent"), "Check: 200, Amount: 2.00, Description: Rent");
  EXPECT_EQ(SpokenTabs("a\t\tb"), "a, b");
  EXPECT_EQ(SpokenTabs("none"), "none");
}
