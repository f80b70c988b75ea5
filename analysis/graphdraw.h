// Drawing the graph dialog's series on any surface of a given size: the
// dialog's drawing area on screen, or a printer page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/auditsearch.h"
#include "analysis/graphdata.h"
#include "draw/drawsurface.h"

// Calendar days from `first` to `second`; every fourth year is a leap year.
int64_t DaysBetween(DateKey first, DateKey second);
DateKey AddDays(DateKey date, int64_t days);
// The last two digits of a year, "0" in front below 10.
std::string TwoDigitYear(int32_t year);

// Draws at least two points with the graph area; answers false, with only
// the blank area drawn, when they all fall on one date. Reorders the points.
bool DrawLineGraph(DrawSurface& surface, int width, int height, DLL<Balances>& points, int32_t overdraft);
// Draws at least one slice with its legend; `kind` picks the legend texts.
// Shares come from `sums` (each slice's whole sum) when given, otherwise
// from the slices' amounts.
void DrawPieGraph(DrawSurface& surface, int width, int height, const DLL<PieStruct>& slices, GraphKind kind,
                  const std::vector<int64_t>* sums = nullptr);

enum GraphOutcome { kGraphDrawn, kGraphNoData, kGraphOnePoint, kGraphSameDates };

// What the dialog's graph draws from: the account and the date range.
struct GraphSource {
  const DLL<Entry>* entries;
  int32_t startingBalance;
  GraphRange range;
};

// Builds the series of `kind` and answers what drawing it would give.
GraphOutcome CheckGraph(GraphKind kind, const GraphSource& source);
// The graph area, blank or with the graph of `kind` built afresh. On paper
// (`printing`) a pie's height is half the width, so that it is round.
GraphOutcome DrawGraph(DrawSurface& surface, int width, int height, GraphKind kind, const GraphSource& source,
                       bool printing);

// The graph of `kind` in words, for a screen reader: a line graph's first
// and last dates with its lowest and highest value, a pie's slices with
// their shares; empty without a graph.
std::string DescribeGraph(GraphKind kind, const GraphSource& source);
