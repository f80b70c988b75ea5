/*
 * A pocket calculator that works strictly left to right on amounts of two decimals. OnCommand
 * turns button ids into steps: digits gather in entryText_, and an operator or equals applies the
 * pending operation to accumulator_ and that text. Results pass through ShowResult, which leaves
 * entryText_ empty; later code takes the empty text to mean that no new number was typed.
 * pendingOp_ also records whether a calculation is under way, through Start and AfterEquals.
 */
#include "desktools/calculator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kMaxEntry = 37;

// The character '0' is not zero, so the caller can test the result directly and still accept the
// zero button.
char DigitOf(int button) {
  switch (button) {
    case kCalcZero: return '0';
    case kCalcOne: return '1';
    case kCalcTwo: return '2';
    case kCalcThree: return '3';
    case kCalcFour: return '4';
    case kCalcFive: return '5';
    case kCalcSix: return '6';
    case kCalcSeven: return '7';
    case kCalcEight: return '8';
    case kCalcNine: return '9';
    default: return 0;
  }
}

}  // namespace

long double Compute(long double x, long double accumulator, PendingOp op, MessageSink& messages) {
  switch (op) {
    case PendingOp::Add: return accumulator + x;
    case PendingOp::Subtract: return accumulator - x;
    case PendingOp::Multiply: return accumulator * x;
    case PendingOp::Divide:
      if (x == 0) {
        messages.Ask("The divisor is zero, and division by zero is not possible", "Error", kMessageOk);
        return 0;
      }
      return accumulator / x;
    // With no operation pending, the typed number is itself the result.
    default: return x;
  }
}

std::string FormatCalcValue(long double value) {
  if (value > 1000000.0L || value < -1000000.0L) return "Error, too big";
  const char* sign = value < 0 ? "-" : "";
  long double whole = std::fabs(value);
  long long integer = static_cast<long long>(whole);
  long double fraction = (whole - integer) * 100;
  long long cents = static_cast<long long>(fraction);
  // Rounds by the first digit after the cents: 2.346 leaves 34.6, whose 6 lifts 34 to 35.
  if (static_cast<long long>((fraction - cents) * 10) >= 5) ++cents;
  // 1.999 rounds up to 100 cents, which must carry to give 2.00.
  if (cents >= 100) {
    ++integer;
    cents -= 100;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", sign, integer, cents);
  return text;
}

// Reads only a leading sign, digits and one point, since strtold alone would also take exponents,
// hex and "inf". Text without digits gives 0, including the "Error, too big" of FormatCalcValue.
long double ReadCalcValue(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  return std::strtold(text.substr(0, i).c_str(), nullptr);
}

void CalculatorLogic::OnInit(DialogControls& dialog) {
  dialog.NameControl(kCalcDisplay, "Result");
  dialog.SetText(kCalcDisplay, "");
}

void CalculatorLogic::ShowResult(DialogControls& dialog, long double result) {
  entryText_ = FormatCalcValue(result);
  dialog.SetText(kCalcDisplay, entryText_);
  // Reading the shown text back makes the next step use the rounded figure: 10 / 3 = shows 3.33,
  // and * 3 = then gives 9.99.
  accumulator_ = ReadCalcValue(entryText_);
  entryText_.clear();
}

void CalculatorLogic::Digit(DialogControls& dialog, char digit) {
  startNew_ = false;
  // A digit typed when no operation is pending begins a new calculation, so the old result is
  // dropped.
  if (pendingOp_ == PendingOp::AfterEquals || pendingOp_ == PendingOp::Start) {
    accumulator_ = 0;
    pendingOp_ = PendingOp::Start;
  }
  if (entryText_.size() >= kMaxEntry) return;
  entryText_ += digit;
  dialog.SetText(kCalcDisplay, entryText_);
}

void CalculatorLogic::Operator(DialogControls& dialog, PendingOp op) {
  startNew_ = true;
  long double x = ReadCalcValue(entryText_);
  bool fresh = pendingOp_ == PendingOp::AfterEquals || pendingOp_ == PendingOp::Start;
  if (op == PendingOp::Divide) {
    if (pendingOp_ == PendingOp::Start) {
      accumulator_ = x;  // not rounded, not shown again
      entryText_.clear();
      pendingOp_ = PendingOp::Divide;
      return;
    }
    // The accumulator stays as it is: in 8 + 2 = / 5 the 10 becomes the dividend.
    if (pendingOp_ == PendingOp::AfterEquals || entryText_.empty()) {
      pendingOp_ = PendingOp::Divide;
      return;
    }
  }
  // The new operator waits for its second number while the earlier one is worked out now: in 2 + 3
  // * 4 = the * first shows 5.00, and equals gives 20.00.
  PendingOp previous = pendingOp_;
  pendingOp_ = op;
  if (entryText_.empty()) return;  // a second operator only replaces the pending one
  ShowResult(dialog, fresh ? x : Compute(x, accumulator_, previous, dialog));
}

void CalculatorLogic::OnCommand(DialogControls& dialog, int id) {
  if (char digit = DigitOf(id)) return Digit(dialog, digit);
  switch (id) {
    case kCalcPoint:
      entryText_ = dialog.Text(kCalcDisplay);
      // After an operator the display still holds the last result; startNew_ makes the point begin
      // "0." instead of extending it.
      if (startNew_ || entryText_.empty()) entryText_ = "0.";
      else if (entryText_.find('.') == std::string::npos && entryText_.size() < kMaxEntry) entryText_ += ".";
      dialog.SetText(kCalcDisplay, entryText_);
      startNew_ = true;
      return;
    case kCalcSign:
      // Taken from the display because a result leaves entryText_ empty; the changed figure then
      // counts as typed.
      entryText_ = dialog.Text(kCalcDisplay);
      if (entryText_.empty()) return;
      if (entryText_[0] == '-') entryText_.erase(0, 1);
      else entryText_.insert(0, "-");
      dialog.SetText(kCalcDisplay, entryText_);
      return;
    case kCalcAdd: return Operator(dialog, PendingOp::Add);
    case kCalcSubtract: return Operator(dialog, PendingOp::Subtract);
    case kCalcMultiply: return Operator(dialog, PendingOp::Multiply);
    case kCalcDivide: return Operator(dialog, PendingOp::Divide);
    case kCalcEquals:
      startNew_ = true;
      // A second equals in a row finds AfterEquals and calculates nothing.
      if (pendingOp_ != PendingOp::AfterEquals && pendingOp_ != PendingOp::Start)
        ShowResult(dialog, Compute(ReadCalcValue(entryText_), accumulator_, pendingOp_, dialog));
      pendingOp_ = PendingOp::AfterEquals;
      return;
    case kCalcClear:
      pendingOp_ = PendingOp::Start;
      entryText_.clear();
      accumulator_ = memory_ = 0;
      dialog.SetText(kCalcDisplay, "");
      return;
    case kCalcMemoryIn:
      memory_ = ReadCalcValue(dialog.Text(kCalcDisplay));
      entryText_.clear();
      return;
    case kCalcMemoryOut:
      // The recalled figure becomes the typed number, rounded to cents, ready for the next
      // operator.
      entryText_ = FormatCalcValue(memory_);
      dialog.SetText(kCalcDisplay, entryText_);
      return;
    case kCalcHelp: dialog.Help(600); return;
    case kIdCancel:
      memory_ = accumulator_ = 0;
      startNew_ = false;
      entryText_.clear();
      dialog.End(0);
      return;
    default: return;
  }
}
