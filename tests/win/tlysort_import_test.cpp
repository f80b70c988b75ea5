// The sort library is a DLL of its own that the program imports at load time.
#include <windows.h>

#include <gtest/gtest.h>

#include "model/sortlib.h"
#include "tests/model/testsupport.h"

TEST(TlysortDll, ExportsSortTheEntriesByName) {
  HMODULE library = GetModuleHandleA("tlysort.dll");
  ASSERT_NE(library, nullptr) << "tlysort.dll is loaded with the program";
  FARPROC exported = GetProcAddress(library, "SortTheEntries");
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(exported), reinterpret_cast<void*>(&SortTheEntries));
}

TEST(TlysortDll, SortsAListBuiltByTheProgram) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kDeposit, "none", "3", "15", "1998", "later", "1"));
  Append(entries, MakeEntry(0, kCheck, "7", "1", "2", "1998", "earlier", "2"));
  Append(entries, MakeEntry(0, kCheck, "8", "1", "2", "1997", "earliest", "3"));
  SortTheEntries(nullptr, &entries, kSortByDate);
  ASSERT_EQ(entries.count, 3);
  EXPECT_STREQ(entries.Get(1).comment, "earliest");
  EXPECT_STREQ(entries.Get(2).comment, "earlier");
  EXPECT_STREQ(entries.Get(3).comment, "later");
  // The cursor is still right for the program's next access by position.
  entries.Remove(2);
  EXPECT_STREQ(entries.Get(2).comment, "later");
}
