/*
 * Draws line and pie graphs on a surface, tells beforehand whether a graph can be drawn and puts
 * one into words. CheckGraph, DrawGraph and DescribeGraph each take a GraphSource and derive their
 * points or slices from the entries anew, so no state is kept between calls. Dates become day
 * numbers, by which points are spread along the axis and a series that spans no day is refused.
 * CheckGraph and DrawGraph apply the same conditions, so a dialog can explain a refusal without
 * drawing.
 */
#include "analysis/graphdraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/graphmarks.h"

namespace {

constexpr Colour kRed{255, 0, 0};
constexpr Colour kSliceColours[] = {{0, 255, 0}, {0, 0, 255}, {255, 127, 0}, {127, 127, 0}};
constexpr double kPi = 3.1415926;

bool IsLeap(int64_t year) { return year % 4 == 0; }

// Month numbers outside 1 to 12 are clamped, which keeps the table index in bounds: month 0 counts
// as January.
int DaysInMonth(int64_t year, int32_t month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeap(year)) return 29;
  return kDays[std::clamp(month, 1, 12) - 1];
}

// Rounds down, where C++ division rounds toward zero: -1 over 4 gives -1, not 0. Day numbers thus
// keep rising evenly through year 0 and below.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from a fixed origin.
int64_t DayNumber(DateKey date) {
  int64_t year = date.year;
  // The second term counts the leap years before `year`, starting at year 0. From 1/1/2000 to
  // 1/1/2001 it goes from 500 to 501, which with the 365 makes 366 days.
  int64_t days = 365 * year + FloorDiv(year + 3, 4);
  for (int32_t month = 1; month < std::clamp(date.month, 1, 12); ++month) days += DaysInMonth(year, month);
  // The day is added unclamped, so 2/30/2001 gets the number of 3/2/2001.
  return days + date.day;
}

// A coordinate far off the surface stays far off, without overflowing.
int ToPixel(double coordinate) { return static_cast<int>(std::clamp(coordinate, -1e7, 1e7)); }

DateKey DateOfPoint(const Balances& point) {
  return {ReadNumber(point.year), ReadNumber(point.month), ReadNumber(point.day)};
}

struct Point {
  Balances balance;
  DateKey date;
  int32_t position;  // in the list
};

std::string PercentText(int64_t amount, int64_t total) {
  // Sums of many entries are too large to multiply by 10000 in 64 bits (and
  // the 32-bit build has no wider integer): long division, a digit at a time.
  int64_t hundredths = 0;
  if (total > 0) {
    hundredths = amount / total;
    int64_t rest = amount % total;
    // Four digits give the percentage with two decimals, cut off and not rounded: 1 of 3 yields
    // 3333, shown as 33.33%, so three equal thirds add up to 99.99%.
    for (int digit = 0; digit < 4; ++digit) {
      rest *= 10;
      hundredths = hundredths * 10 + rest / total;
      rest %= total;
    }
  }
  std::string decimals = std::to_string(hundredths % 100);
  if (decimals.size() < 2) decimals.insert(0, "0");
  return std::to_string(hundredths / 100) + "." + decimals + "%";
}

const char* TypeLegend(int32_t type) {
  switch (type) {
    case kCheck: return "Check ";
    case kAtmWithdrawal: return "ATM Withdrawals ";
    case kAutomaticWithdrawal: return "Automatic Withdrawals ";
    case kOtherDebit: return "Other Debits ";
    case kDeposit: return "Deposits ";
    case kInterest: return "Interest ";
    case kOtherIncrease: return "Other Credits ";
    case kDebitCard: return "Debit Cards ";
    default: return "";
  }
}

void DrawDateLabel(DrawSurface& surface, int x, int baseY, int lineHeight, const std::string& month,
                   const std::string& day, const std::string& year) {
  // The first row starts one line below the axis to leave room for the ticks. The year's row ends
  // at four lines plus 1, inside the margin of four lines plus 2 that DrawLineGraph keeps free.
  surface.Text(x, baseY + lineHeight + 1, month, surface.Ink());
  surface.Text(x, baseY + 2 * lineHeight + 1, day, surface.Ink());
  surface.Text(x, baseY + 3 * lineHeight + 1, year, surface.Ink());
}

std::string YearOfText(const char* year) {
  std::string text = year;
  return text.size() > 2 ? text.substr(text.size() - 2) : text;
}

void BuildSlices(GraphKind kind, const GraphSource& source, DLL<PieStruct>& slices, std::vector<int64_t>* sums) {
  if (kind == kPieDebits) BuildDebitSlices(*source.entries, source.range, slices, sums);
  if (kind == kPieCredits) BuildCreditSlices(*source.entries, source.range, slices, sums);
  if (kind == kPiePayees) BuildPayeeSlices(*source.entries, source.range, slices, sums);
}

}  // namespace

int64_t DaysBetween(DateKey first, DateKey second) { return DayNumber(second) - DayNumber(first); }

DateKey AddDays(DateKey date, int64_t days) {
  int64_t year = date.year;
  int32_t month = std::clamp(date.month, 1, 12);
  int64_t day = date.day + days;
  // Carries month by month: 1/30/2001 plus 5 days is day 35, then 2/4. Nothing carries backward,
  // so `days` must not be negative.
  while (day > DaysInMonth(year, month)) {
    day -= DaysInMonth(year, month);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return {static_cast<int32_t>(year), month, static_cast<int32_t>(day)};
}

std::string TwoDigitYear(int32_t year) {
  int32_t digits = ((year % 100) + 100) % 100;
  return (digits < 10 ? "0" : "") + std::to_string(digits);
}

// Needs at least one point, as the extremes are read without a test; DrawGraph turns away lists of
// 0 and 1. The list is put into drawing order in place. A false answer comes before anything is
// drawn.
bool DrawLineGraph(DrawSurface& surface, int width, int height, DLL<Balances>& list, int32_t overdraft) {
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(list.count));
  for (int32_t i = 1; i <= list.count; ++i) {
    Balances balance = list.Get(i);
    points.push_back({balance, DateOfPoint(balance), i});
  }
  auto lower = [](const Point& a, const Point& b) { return a.balance.value < b.balance.value; };
  int64_t lo = std::min_element(points.begin(), points.end(), lower)->balance.value;
  int64_t hi = std::max_element(points.begin(), points.end(), lower)->balance.value;
  FontMetrics font = surface.Metrics();
  int left = std::max(TextWidth(surface, FormatCents(lo) + "JJK"), TextWidth(surface, FormatCents(hi) + "JJK")) + 2;
  int bottom = 4 * font.height + 2;
  // In date order; points of one date by value, then in list order. A list
  // already in date order (the register's usual order) needs only each
  // date's few points sorted.
  auto byDate = [](const Point& a, const Point& b) { return a.date < b.date; };
  auto byValue = [](const Point& a, const Point& b) {
    if (a.balance.value != b.balance.value) return a.balance.value < b.balance.value;
    return a.position < b.position;
  };
  if (std::is_sorted(points.begin(), points.end(), byDate)) {
    for (auto run = points.begin(); run != points.end();) {
      auto end = std::find_if(run, points.end(), [&](const Point& p) { return run->date < p.date; });
      std::sort(run, end, byValue);
      run = end;
    }
  } else {
    std::sort(points.begin(), points.end(), [&](const Point& a, const Point& b) {
      if (a.date < b.date || b.date < a.date) return a.date < b.date;
      return byValue(a, b);
    });
  }
  for (size_t i = 0; i < points.size(); ++i) list.Replace(static_cast<int32_t>(i + 1), points[i].balance);
  DateKey first = points.front().date, last = points.back().date;
  int64_t days = DaysBetween(first, last);
  // Distinct dates can still fail here: 2/30 sorts before 3/1 but gets no smaller day number. The
  // division by `days` below relies on this test.
  if (days <= 0) return false;

  // The vertical span: each point stands at (value + shift) / divisor.
  int64_t shift = 0, divisor = 0, lowest = lo;
  // With an overdraft the scale runs from the deepest point to the highest: an overdraft of 200
  // and a high of 500 give a divisor of 700, so 0 stands at 2/7 of the height and 500 at the top.
  if (overdraft > 0) {
    shift = overdraft;
    divisor = hi + overdraft;
  } else if (hi > lo) {
    shift = -lo;
    divisor = hi - lo;
  } else {
    // A series of one value is scaled from 0, which puts its points at the top unless that value
    // is 0.
    divisor = hi;
    lowest = 0;
  }
  int64_t highest = hi;

  // The plot leaves a tenth free at the top and right. At height 500 with a bottom margin of 66,
  // the axis lies at 434 and the plot is 384 high, so its top is at 50.
  int plotWidth = static_cast<int>(0.9 * width - left);
  int plotHeight = static_cast<int>(0.9 * height - bottom);
  int axisY = height - bottom;
  int top = static_cast<int>(0.1 * height);
  // 0 is the axis and 1 the top. The divisor is 0 when the values are all zero or all the same
  // overdraft; the points then lie on the axis.
  auto fraction = [&](int64_t value) { return divisor == 0 ? 0.0 : static_cast<double>(value + shift) / divisor; };
  // The axes first, as the marks are drawn over them.
  std::vector<GraphMark> marks = {{false, left, top, left, axisY},
                                  {false, left, axisY, static_cast<int>(0.9 * width), axisY}};
  marks.reserve(2 * points.size() + 2);
  const int marker = surface.Scaled(3);
  int previousX = 0, previousY = 0;
  const int64_t firstDay = DayNumber(first);
  for (size_t i = 0; i < points.size(); ++i) {
    // Spaced by days, not by count: with 400 pixels for 10 days, a point on day 5 stands 200 right
    // of the axis.
    int x = static_cast<int>(left + static_cast<double>(plotWidth) * (DayNumber(points[i].date) - firstDay) / days);
    int y = static_cast<int>(axisY - plotHeight * fraction(points[i].balance.value));
    // On the pixel of the point before: its join draws nothing, its marker
    // draws over the same marker again.
    if (i > 0 && x == previousX && y == previousY) continue;
    if (i > 0) marks.push_back({false, previousX, previousY, x, y});
    marks.push_back({true, x - marker, y - marker, x + marker, y + marker});
    previousX = x;
    previousY = y;
  }
  DrawVisibleMarks(surface, marks, width, height);
  if (overdraft > 0 && divisor != 0) {
    // When the balance stays below zero, the zero line can lie far above the plot: an overdraft of
    // 700 and a high of -699 give a divisor of 1 and so 700 plot heights. ToPixel keeps the cast
    // in range.
    int zeroY = ToPixel(axisY - static_cast<double>(plotHeight) * overdraft / divisor);
    surface.DottedLine(left, zeroY, plotWidth + left + 2, zeroY,
                       surface.Contrast() ? surface.Contrast()->greyText : kRed);
  }

  // Ticks and labels; a surface too small for any step gets only the ends.
  int64_t dateSteps = font.maxCharWidth > 0 ? plotWidth / (2 * font.maxCharWidth) : 0;
  // No more steps than days, so that a step is at least one day long; a plot too narrow gives a
  // negative count, raised to 0.
  dateSteps = std::max<int64_t>(std::min(dateSteps, days), 0);
  int64_t valueSteps = font.height > 0 ? plotHeight / font.height : 0;
  valueSteps = std::max<int64_t>(std::min(valueSteps, highest - lowest), 0);
  double stepX = dateSteps > 0 ? static_cast<double>(plotWidth) / dateSteps : 0;
  double stepY = valueSteps > 0 ? static_cast<double>(plotHeight) / valueSteps : 0;

  double tickX = left;
  for (int64_t i = 0; i < dateSteps; ++i, tickX += stepX)
    surface.Line(static_cast<int>(tickX), axisY, static_cast<int>(tickX), axisY + font.height, 1, surface.Ink());
  // The last tick is set from the plot's width, not from the running sum, so rounding cannot shift
  // it.
  surface.Line(left + plotWidth, axisY, left + plotWidth, axisY + font.height, 1, surface.Ink());
  for (int64_t i = 0; i < valueSteps; ++i) {
    int y = static_cast<int>(0.1 * height + i * stepY);
    surface.Line(left, y, left - font.height, y, 1, surface.Ink());
  }
  surface.Line(left, axisY, left - font.height, axisY, 1, surface.Ink());

  int64_t valueStep = valueSteps > 0 ? (highest - lowest) / valueSteps : 0;
  for (int64_t i = 0; i <= valueSteps; ++i) {
    // The step is rounded down to whole cents, and the last label takes the exact lowest value:
    // 1000 to 0 in 3 steps gives 1000, 667, 334, 0.
    int64_t value = i == valueSteps ? lowest : highest - i * valueStep;
    int labelTop = static_cast<int>(0.1 * height - font.height / 2 + i * stepY);
    int labelBottom = static_cast<int>(0.1 * height + font.height - font.height / 2 + i * stepY);
    if (highest == lowest) {
      // One value only (all zero, or a balance constant below zero): its
      // label stands beside the points, wherever they lie.
      labelTop = static_cast<int>(axisY - plotHeight * fraction(value)) - font.height / 2;
      labelBottom = labelTop + font.height;
    }
    surface.RightText(2, labelTop, left - font.height + 2, labelBottom, FormatCents(value));
  }

  const Balances& firstPoint = points.front().balance;
  const Balances& lastPoint = points.back().balance;
  int64_t wholeStep = dateSteps > 0 ? days / dateSteps : 0;
  // The fraction of a day left over per step is saved up in `running` and paid out as an extra
  // day. 10 days in 4 steps give 2 whole and 0.5 over, so the labels fall on days 0, 2, 5, 7 and
  // 10.
  double partStep = dateSteps > 0 ? static_cast<double>(days) / dateSteps - wholeStep : 0, running = 0;
  DateKey date = first;
  for (int64_t i = 0; i <= dateSteps; ++i) {
    int x = static_cast<int>(left - font.maxCharWidth / 4 + i * stepX);
    if (i == 0) {
      DrawDateLabel(surface, x, axisY, font.height, firstPoint.month, firstPoint.day, YearOfText(firstPoint.year));
    } else if (i == dateSteps) {
      DrawDateLabel(surface, x, axisY, font.height, lastPoint.month, lastPoint.day, YearOfText(lastPoint.year));
    } else {
      DrawDateLabel(surface, x, axisY, font.height, std::to_string(date.month), std::to_string(date.day),
                    TwoDigitYear(date.year));
    }
    running += partStep;
    int64_t extra = 0;
    if (running >= 1) {
      running -= 1;
      extra = 1;
    }
    date = AddDays(date, wholeStep + extra);
  }
  // The loop has then drawn just the first date, and the last goes to the right end.
  if (dateSteps == 0) {
    int x = left + plotWidth - font.maxCharWidth / 4;
    DrawDateLabel(surface, x, axisY, font.height, lastPoint.month, lastPoint.day, YearOfText(lastPoint.year));
  }
  return true;
}

void DrawPieGraph(DrawSurface& surface, int width, int height, const DLL<PieStruct>& slices, GraphKind kind,
                  const std::vector<int64_t>* sums) {
  auto amountOf = [&](int32_t k) {
    return sums != nullptr ? (*sums)[static_cast<size_t>(k - 1)] : int64_t{slices.Get(k).amount};
  };
  int64_t total = 0;
  for (int32_t i = 1; i <= slices.count; ++i) total += amountOf(i);
  int margin = surface.Scaled(20);
  int boxRight = (width - margin) / 2, boxBottom = height - margin;
  double radius = (width - margin) * 0.25;
  // A turn of 0 points down, 0.25 right and 0.5 up, so slices run counter-clockwise.
  auto radial = [&](double turn, int& x, int& y) {
    x = static_cast<int>(std::sin(2 * kPi * turn) * radius + width * 0.25);
    y = static_cast<int>(std::cos(2 * kPi * turn) * radius + height * 0.5);
  };
  int lineHeight = surface.Metrics().height;
  int legendRows = slices.count < 9 ? 3 : 0;
  int labelX = width / 2 + TextWidth(surface, "Hi");
  int percentX = labelX + TextWidth(surface, "Automatic Withdrawals JJK");

  double turn = 0.250001;
  for (int32_t k = 1; k <= slices.count; ++k) {
    const PieStruct& slice = slices.Get(k);
    Colour colour = k == 1 ? kRed : kSliceColours[(k - 2) % 4];
    std::string percent;
    // A single slice would start and end on one ray, so it is drawn as an ellipse.
    if (slices.count == 1) {
      surface.Ellipse(margin, margin, boxRight, boxBottom, colour, colour);
      percent = "100.00%";
    } else {
      int x0, y0, x1, y1;
      double share = total > 0 ? static_cast<double>(amountOf(k)) / static_cast<double>(total) : 0;
      radial(turn, x0, y0);
      // Moves on even if the slice is too thin to draw, which keeps the later ones in place. A
      // share of half or more is drawn even when its ends meet on one pixel, as the whole ellipse
      // is then nearly right.
      turn += share;
      radial(turn, x1, y1);
      // A sector whose two radial points fall on one pixel is drawn as the
      // whole ellipse, which for a sliver would cover the slices before it.
      if (x0 != x1 || y0 != y1 || share >= 0.5)
        surface.Pie(margin, margin, boxRight, boxBottom, x0, y0, x1, y1, colour, colour);
      percent = PercentText(amountOf(k), total);
    }
    int y = (k + legendRows) * lineHeight;
    // Payee slices show their own label; debits and credits are named by type, and their slice
    // label goes unused here.
    surface.Text(labelX, y, kind == kPiePayees ? std::string(slice.label) : TypeLegend(slice.typeCode), colour);
    surface.Text(percentX, y, percent, colour);
  }
}

GraphOutcome CheckGraph(GraphKind kind, const GraphSource& source) {
  if (IsPie(kind)) {
    DLL<PieStruct> slices;
    BuildSlices(kind, source, slices, nullptr);
    return slices.count == 0 ? kGraphNoData : kGraphDrawn;
  }
  // An impossible day such as 2/30 counts on past the month's end, as the
  // drawing spreads its points: 2/30 and 3/1 span no day forward.
  LineSeriesSpan span = MeasureLineSeries(kind, *source.entries, source.range);
  if (span.points == 0) return kGraphNoData;
  if (span.points == 1) return kGraphOnePoint;
  return DaysBetween(span.earliest, span.latest) > 0 ? kGraphDrawn : kGraphSameDates;
}

GraphOutcome DrawGraph(DrawSurface& surface, int width, int height, GraphKind kind, const GraphSource& source,
                       bool printing) {
  // In print the height follows the width, which brings the pie close to round: at width 800 and a
  // margin of 20 its box is 370 by 360. Set before the background is painted, which thus covers
  // that height alone.
  if (printing && IsPie(kind)) height = width / 2;
  // Painted before the tests, so a refused graph leaves blank paper instead of the last drawing.
  surface.Box(0, 0, width, height, surface.Paper());
  if (kind == kNoGraph) return kGraphNoData;
  if (IsPie(kind)) {
    DLL<PieStruct> slices;
    std::vector<int64_t> sums;
    BuildSlices(kind, source, slices, &sums);
    if (slices.count == 0) return kGraphNoData;
    DrawPieGraph(surface, width, height, slices, kind, &sums);
    return kGraphDrawn;
  }
  DLL<Balances> points;
  int32_t overdraft = BuildLineSeries(kind, *source.entries, source.startingBalance, source.range, points);
  if (points.count == 0) return kGraphNoData;
  if (points.count == 1) return kGraphOnePoint;
  return DrawLineGraph(surface, width, height, points, overdraft) ? kGraphDrawn : kGraphSameDates;
}

std::string DescribeGraph(GraphKind kind, const GraphSource& source) {
  if (kind == kNoGraph) return "";
  std::string words;
  if (IsPie(kind)) {
    DLL<PieStruct> slices;
    std::vector<int64_t> sums;
    BuildSlices(kind, source, slices, &sums);
    int64_t total = 0;
    for (int64_t sum : sums) total += sum;
    for (int32_t k = 1; k <= slices.count; ++k) {
      const PieStruct& slice = slices.Get(k);
      // The legend texts end in a space, which has to go before the share is added.
      std::string label = kind == kPiePayees ? std::string(slice.label) : TypeLegend(slice.typeCode);
      while (!label.empty() && label.back() == ' ') label.pop_back();
      std::string share = slices.count == 1 ? "100.00%" : PercentText(sums[static_cast<size_t>(k - 1)], total);
      words += (k > 1 ? ", " : "") + label + " " + share;
    }
    return words.empty() ? "Nothing to draw" : words;
  }
  DLL<Balances> points;
  BuildLineSeries(kind, *source.entries, source.startingBalance, source.range, points);
  if (points.count == 0) return "Nothing to draw";
  // The points come in list order here, unsorted, so the ends are sought by date. A single point
  // or a single date is still described, though DrawGraph would refuse it.
  Balances first = points.Get(1), last = first;
  int64_t lowest = first.value, highest = first.value;
  for (int32_t i = 1; i <= points.count; ++i) {
    Balances point = points.Get(i);
    if (DateOfPoint(point) < DateOfPoint(first)) first = point;
    if (DateOfPoint(last) < DateOfPoint(point)) last = point;
    lowest = std::min<int64_t>(lowest, point.value);
    highest = std::max<int64_t>(highest, point.value);
  }
  auto date = [](const Balances& point) {
    return std::string(point.month) + "/" + point.day + "/" + YearOfText(point.year);
  };
  return "From " + date(first) + " to " + date(last) + ", lowest " + FormatCents(lowest) + ", highest " +
         FormatCents(highest);
}
