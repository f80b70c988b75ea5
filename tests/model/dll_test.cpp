/*
 * Checks a linked list with positions counted from 1 and a cursor that moves with each access, so
 * that walking in order is cheap. The tests follow contents, cursor and steps walked through
 * insertions, removals and lookups. Nodes come from a pool that lists can share, so reuse is tried
 * with strings, whose own memory makes a wrong lifetime show.
 */
#include "model/dll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The comma after every value keeps 1,2 apart from 12 and makes an empty list an empty string.
std::string Contents(const DLL<int>& list) {
  std::string text;
  for (int32_t i = 1; i <= list.count; ++i) text += std::to_string(list.Get(i)) + ",";
  return text;
}

}  // namespace

TEST(DLL, InsertsAtFrontOrBack) {
  DLL<int> front, back;
  for (int value : {1, 2, 3}) {
    front.InsertAfter(0, value);
    back.InsertAfter(back.count, value);
  }
  EXPECT_EQ(Contents(front), "3,2,1,");
  EXPECT_EQ(Contents(back), "1,2,3,");

  DLL<int> one;
  one.InsertAfter(0, 42);
  EXPECT_EQ(one.count, 1);
  int value = 0;
  one.Get(1, value);
  EXPECT_EQ(value, 42);
}

TEST(DLL, InsertKeepsCursorAndRemoveStepsBack) {
  DLL<int> list;
  for (int value = 1; value <= 5; ++value) list.InsertAfter(list.count, value);
  list.InsertAfter(2, 99);
  EXPECT_EQ(list.CurrentIndex(), 2);
  EXPECT_EQ(Contents(list), "1,2,99,3,4,5,");
  // Removing 99 leaves the cursor on position 2, before the gap. The old third element moves up to
  // 3, so the second Remove(3) takes that one.
  list.Remove(3);
  EXPECT_EQ(list.CurrentIndex(), 2);
  list.Remove(3);
  EXPECT_EQ(list.CurrentIndex(), 2);
  EXPECT_EQ(list.Get(3), 4);
  EXPECT_EQ(Contents(list), "1,2,4,5,");
  list.Replace(4, 50);
  EXPECT_EQ(Contents(list), "1,2,4,50,");
  list.Clear();
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(Contents(list), "");
}

TEST(DLL, WalksInPositionOrderCostOneStepPerAccess) {
  const int n = 10000;
  DLL<int> list;
  for (int value = 0; value < n; ++value) list.InsertAfter(list.count, value);
  int64_t before = list.StepsWalked();
  for (int32_t i = 1; i <= n; ++i) ASSERT_EQ(list.Get(i), i - 1);
  for (int32_t i = n; i >= 1; --i) ASSERT_EQ(list.Get(i), i - 1);
  // The neighbour of the cursor is one step away, so going up and coming back cost at most n steps
  // each.
  EXPECT_LE(list.StepsWalked() - before, 2 * n);

  // A single jump costs at most half the list.
  list.Seek(1);
  before = list.StepsWalked();
  list.Get(n / 2);
  list.Get(n / 4);
  // At most 5000 steps from 1 to 5000, then at most 2500 down to 2500.
  EXPECT_LE(list.StepsWalked() - before, n / 2 + n / 4);

  // Emptying from the front is linear too.
  before = list.StepsWalked();
  while (list.count > 0) list.Remove(1);
  EXPECT_LE(list.StepsWalked() - before, n);
}

TEST(DLL, SeekTakesTheShorterWalk) {
  DLL<int> list;
  for (int value = 1; value <= 100; ++value) list.InsertAfter(list.count, value);
  list.Seek(50);
  int64_t before = list.StepsWalked();
  EXPECT_EQ(list.Get(10), 10);  // from the head: 10 steps, not 40 back
  // A walk from the head starts before position 1, so reaching 10 counts 10 steps; one from the
  // end starts on element 100 itself.
  EXPECT_EQ(list.StepsWalked() - before, 10);
  before = list.StepsWalked();
  EXPECT_EQ(list.Get(90), 90);  // from the last element: 10 steps, not 80 forward
  EXPECT_EQ(list.StepsWalked() - before, 10);
}

TEST(DLL, HoldsRecordsByValueAndFreesEverything) {
  // Under AddressSanitizer a leaked node or double free fails this test.
  auto* list = new DLL<std::string>();
  // Inserting at half the count links nodes between two others, not just at an end.
  for (int i = 0; i < 100; ++i) list->InsertAfter(list->count / 2, std::string(50, static_cast<char>('a' + i % 26)));
  std::string copy = list->Get(1);
  copy[0] = '!';
  EXPECT_NE(list->Get(1)[0], '!');
  delete list;
}

TEST(DLL, ReusesRemovedNodesAndStartsAfreshWhenEmptied) {
  // Removed nodes are reused, an emptied list gives its blocks back, and a
  // refilled one is whole: checked by value, and by AddressSanitizer.
  DLL<std::string> list;
  for (int round = 0; round < 3; ++round) {
    for (int i = 1; i <= 1000; ++i) list.InsertAfter(list.count, std::string(40, static_cast<char>('a' + i % 26)));
    for (int i = 1000; i >= 1; i -= 2) list.Remove(i);  // every second one, from the end
    for (int i = 1; i <= 250; ++i) list.InsertAfter(0, "front " + std::to_string(i));
    // The 500 odd numbers stay behind the 250 new strings: position 251 holds number 1, made of
    // 'b', and position 750 holds 999.
    ASSERT_EQ(list.count, 750);
    EXPECT_EQ(list.Get(1), "front 250");
    EXPECT_EQ(list.Get(251), std::string(40, 'b'));
    EXPECT_EQ(list.Get(750), std::string(40, 'a' + 999 % 26));
    while (list.count > 0) list.Remove(list.count);
    EXPECT_EQ(list.CurrentIndex(), 0);
  }
  list.InsertAfter(0, "again");
  list.Clear();
  list.InsertAfter(0, "after Clear");
  EXPECT_EQ(list.Get(1), "after Clear");
}

TEST(DLL, ListsSharingAPoolPassElementsBackAndForth) {
  auto* account = new DLL<std::string>();
  DLL<std::string> undo(account->Pool());
  for (int i = 1; i <= 500; ++i) account->InsertAfter(account->count, "entry " + std::to_string(i));
  for (int round = 0; round < 2; ++round) {
    while (account->count > 0) {
      // Moving front to front reverses the order, and moving back restores it: entry 1 goes over
      // first and returns last. The copy must be made before Remove gives up the node.
      undo.InsertAfter(0, account->Get(1));
      account->Remove(1);
    }
    while (undo.count > 0) {
      account->InsertAfter(0, undo.Get(1));
      undo.Remove(1);
    }
  }
  EXPECT_EQ(account->Get(1), "entry 1");
  EXPECT_EQ(account->Get(500), "entry 500");
  undo.InsertAfter(0, "kept");
  delete account;  // the pool outlives the list that made it
  EXPECT_EQ(undo.Get(1), "kept");
}
