// A drawing surface that writes down what is drawn, with fixed character
// widths, so that tests can read the register as text.
#pragma once

#include <string>
#include <vector>

#include "draw/drawsurface.h"

// Stands in for a real drawing surface: a drawing call paints nothing and is appended to one list,
// so the list's order is the order of drawing. Tests hand it to drawing code, then read the list
// directly or through the two queries. Measurements are fixed, which keeps layout results
// repeatable. Nothing here clears the list, so a surface used for a second drawing holds both.
class RecordingSurface : public DrawSurface {
 public:
  struct Call {
    std::string kind;  // "line", "text", "centred", "invert", "focus", "box", "dotted", "ellipse", "pie", "right"
    // Rectangle kinds keep left, top, right and bottom here. A plain text keeps its point in x0
    // and y0 and zeros in the rest.
    int x0, y0, x1, y1, width;
    Colour colour;
    std::string text;
    // Set by ellipse and pie alone. A box records its fill in colour, so a test on a box must look
    // there.
    Colour fill = kBlack;
    int rayX0 = 0, rayY0 = 0, rayX1 = 0, rayY1 = 0;  // a pie's radial points
  };
  FontMetrics metrics{16, 12};
  std::vector<Call> calls;

  int CharWidth(unsigned char) override { return 7; }
  void Line(int x0, int y0, int x1, int y1, int width, Colour colour) override {
    calls.push_back({"line", x0, y0, x1, y1, width, colour, ""});
  }
  void Text(int x, int y, const std::string& text, Colour colour) override {
    calls.push_back({"text", x, y, 0, 0, 0, colour, text});
  }
  void CentredText(int left, int top, int right, int bottom, const std::string& text) override {
    calls.push_back({"centred", left, top, right, bottom, 0, kBlack, text});
  }
  void Invert(int left, int top, int right, int bottom) override {
    calls.push_back({"invert", left, top, right, bottom, 0, kBlack, ""});
  }
  void FocusFrame(int left, int top, int right, int bottom) override {
    calls.push_back({"focus", left, top, right, bottom, 0, kBlack, ""});
  }
  void Box(int left, int top, int right, int bottom, Colour fill) override {
    calls.push_back({"box", left, top, right, bottom, 1, fill, ""});
  }
  FontMetrics Metrics() override { return metrics; }
  void DottedLine(int x0, int y0, int x1, int y1, Colour colour) override {
    calls.push_back({"dotted", x0, y0, x1, y1, 1, colour, ""});
  }
  void Ellipse(int left, int top, int right, int bottom, Colour outline, Colour fill) override {
    calls.push_back({"ellipse", left, top, right, bottom, 1, outline, "", fill});
  }
  void Pie(int left, int top, int right, int bottom, int x0, int y0, int x1, int y1, Colour outline,
           Colour fill) override {
    calls.push_back({"pie", left, top, right, bottom, 1, outline, "", fill, x0, y0, x1, y1});
  }
  void RightText(int left, int top, int right, int bottom, const std::string& text) override {
    calls.push_back({"right", left, top, right, bottom, 0, kBlack, text});
  }

  // Texts drawn at one height, left to right.
  std::vector<std::string> TextsAt(int y) const {
    // Centred and right-aligned texts are recorded as other kinds and are left out.
    std::vector<const Call*> row;
    for (const Call& call : calls)
      if (call.kind == "text" && call.y0 == y) row.push_back(&call);
    std::vector<std::string> texts;
    while (!row.empty()) {
      size_t leftmost = 0;
      // The strict comparison keeps the earlier call when two texts share an x, so ties come out
      // in drawing order.
      for (size_t i = 1; i < row.size(); ++i)
        if (row[i]->x0 < row[leftmost]->x0) leftmost = i;
      texts.push_back(row[leftmost]->text);
      row.erase(row.begin() + static_cast<long>(leftmost));
    }
    return texts;
  }
  // The pointers lead into calls and may dangle once further drawing makes that vector grow.
  std::vector<const Call*> Of(const std::string& kind) const {
    std::vector<const Call*> found;
    for (const Call& call : calls)
      if (call.kind == kind) found.push_back(&call);
    return found;
  }
};
