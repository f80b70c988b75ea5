// The register's table: which columns it shows, how wide they are, and the
// two painters (background with heading, and entry lines), for the screen and
// for printed pages.
#pragma once

#include <cstdint>
#include <string>

#include "draw/drawsurface.h"
#include "model/account.h"
#include "model/dll.h"
#include "model/entry.h"
#include "model/settings.h"

enum RegisterColumn {
  kColumnDescription,
  kColumnDebit,
  kColumnCredit,
  kColumnDate,
  kColumnBalance,
  kColumnClearedBalance,
  kColumnComments,
  kColumnTotals,
  kColumnCount
};

struct ColumnLayout {
  int32_t width[kColumnCount] = {};
};

bool ColumnShown(RegisterColumn column, int sortMode, int displayMode);
// Left edge of a column, before scrolling; counts only shown columns.
int ColumnLeft(const ColumnLayout& layout, RegisterColumn column, int sortMode, int displayMode);

void LayoutColumns(DrawSurface& surface, ColumnLayout& layout, int sortMode, int charWidth, int32_t startingBalance,
                   const DLL<Entry>& entries);
// How far the columns of `layout` reach beyond `areaWidth` (negative when
// they fit).
int ExtentBeyond(const ColumnLayout& layout, int displayMode, int areaWidth);
// The columns laid out for the entries, then how far they reach.
int RegisterExtent(DrawSurface& surface, int charWidth, int areaWidth, ColumnLayout& layout, int sortMode,
                   int displayMode, int32_t startingBalance, const DLL<Entry>& entries);

struct RegisterGeometry {
  int areaWidth;
  int areaHeight;
  int lineHeight;
  int charWidth;
  int scrollX;
  int scrollY;
  int stripePhase;
};

void PaintBackground(DrawSurface& surface, const RegisterGeometry& geometry, const ColumnLayout& layout, int sortMode,
                     bool printing, const Settings& settings);

// What one printed page hands to the next: the balances and the comment group.
struct PaintCarry {
  Cents runningBalance = 0;
  Cents runningCleared = 0;
  bool hasPrevious = false;
  int32_t previousType = 0;
  std::string previousComment;
  Cents groupTotal = 0;
};

// Where a walk over the whole list starts.
PaintCarry WalkStart(int32_t startingBalance);

// The texts of every column on the line of the entry at `position`, as
// PaintEntries shows them on screen. The balances and the comment totals walk
// on from `start`, the state before the entry at `from` (1 for WalkStart);
// the other columns read the entry alone.
void LineCells(int sortMode, const PaintCarry& start, int32_t from, const DLL<Entry>& entries, int32_t position,
               std::string (&cells)[kColumnCount]);

// On screen the walk starts from `startingBalance`, and `carry` receives its
// state before the first line drawn; when printing it continues from `carry`
// and is handed back.
void PaintEntries(DrawSurface& surface, const RegisterGeometry& geometry, const ColumnLayout& layout, int sortMode,
                  int32_t startingBalance, const Settings& settings, bool printing, const DLL<Entry>& entries,
                  const std::string& headingText, PaintCarry& carry);

// The frame of the keyboard's focus around the entry at `position`, when its
// line is on screen below the heading.
void PaintFocusLine(DrawSurface& surface, const RegisterGeometry& geometry, int32_t position);
