// The four-function calculator with one memory. Every result is rounded to
// cents as it is shown, and the shown text is what the next step reads.
#pragma once

#include <string>

#include "model/dialogcontrols.h"

enum CalcButton {
  kCalcZero = 400,
  kCalcOne = 401,
  kCalcFour = 402,
  kCalcSeven = 403,
  kCalcSign = 404,
  kCalcTwo = 405,
  kCalcFive = 406,
  kCalcEight = 407,
  kCalcNine = 408,
  kCalcSix = 409,
  kCalcThree = 410,
  kCalcDisplay = 411,
  kCalcMemoryIn = 412,
  kCalcMemoryOut = 413,
  kCalcHelp = 414,
  kCalcEquals = 415,
  kCalcAdd = 416,
  kCalcSubtract = 417,
  kCalcMultiply = 418,
  kCalcDivide = 419,
  kCalcClear = 420,
  kCalcPoint = 421,
};

enum class PendingOp { Start, AfterEquals, Add, Subtract, Multiply, Divide };

// A division by zero is reported through `messages` and gives 0.
long double Compute(long double x, long double accumulator, PendingOp op, MessageSink& messages);
std::string FormatCalcValue(long double value);
long double ReadCalcValue(const std::string& text);

class CalculatorLogic : public DialogLogic {
 public:
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

 private:
  void Digit(DialogControls& dialog, char digit);
  void Operator(DialogControls& dialog, PendingOp op);
  void ShowResult(DialogControls& dialog, long double result);

  std::string entryText_;
  PendingOp pendingOp_ = PendingOp::Start;
  bool startNew_ = true;
  long double accumulator_ = 0;
  long double memory_ = 0;
};
