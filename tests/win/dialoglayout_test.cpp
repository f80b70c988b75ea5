// Every dialog template of the program, as the dialog manager lays it out:
// its font grows with the DPI, and each control shows its whole caption
// without covering another's.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> DialogNames() {
  std::vector<std::string> names;
  EnumResourceNamesA(
      nullptr, RT_DIALOG,
      [](HMODULE, LPCSTR, LPSTR name, LONG_PTR found) -> BOOL {
        if (!IS_INTRESOURCE(name)) reinterpret_cast<std::vector<std::string>*>(found)->push_back(name);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&names));
  return names;
}

INT_PTR CALLBACK Inert(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

HWND Create(const std::string& name) {
  return CreateDialogParamA(GetModuleHandleA(nullptr), name.c_str(), nullptr, Inert, 0);
}

HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)); }

TEXTMETRICA Metrics(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics;
}

std::string TextOf(HWND control) {
  char text[512] = "";
  GetWindowTextA(control, text, sizeof text);
  return text;
}

// The room the control's caption takes in its font, wrapped to `width`
// (without wrapping when 0), with & marking a mnemonic.
RECT TextRoom(HWND control, int width) {
  std::string text = TextOf(control);
  RECT room = {0, 0, width, 0};
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, FontOf(control));
  DrawTextA(dc, text.c_str(), -1, &room, DT_CALCRECT | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return room;
}

// Where a control paints, in its dialog's client coordinates: the caption of
// a text or a check box or radio button, the whole window of anything else.
// `need` is the room its caption needs, larger than the control's when cut.
RECT Ink(HWND dialog, HWND control, SIZE& need) {
  RECT box;
  GetWindowRect(control, &box);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
  int width = box.right - box.left, height = box.bottom - box.top;
  char kind[32] = "";
  GetClassNameA(control, kind, sizeof kind);
  LONG style = GetWindowLongA(control, GWL_STYLE);
  need = SIZE{0, 0};
  // Boxes side by side may share a border.
  RECT inside = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  if (TextOf(control).empty()) return inside;
  if (lstrcmpiA(kind, "Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT) {
    RECT text = TextRoom(control, width);
    need = SIZE{text.right, text.bottom};
    // A line too many: the room it needs on one line.
    if (text.bottom > height && height < 2 * TextRoom(control, 0).bottom) need.cx = TextRoom(control, 0).right;
    int left = box.left + ((style & SS_TYPEMASK) == SS_CENTER ? (width - text.right) / 2 : 0);
    return RECT{left, box.top, std::min(left + text.right, box.right), std::min(box.top + text.bottom, box.bottom)};
  }
  if (lstrcmpiA(kind, "Button") != 0) return inside;
  RECT text = TextRoom(control, 0);
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      // Inside the frame.
      need = SIZE{text.right + 2, text.bottom};
      return inside;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      // The box and the gap before the caption.
      int used = MulDiv(17, GetDpiForWindow(control), 96) + text.right;
      need = SIZE{used, text.bottom};
      int top = box.top + std::max(0L, height - text.bottom) / 2;
      return RECT{box.left, top, std::min(box.left + used, box.right), std::min(top + text.bottom, box.bottom)};
    }
    default: return RECT{};  // a group box holds others
  }
}

TEST(DialogLayout, EveryDialogFontGrowsWithTheDpi) {
  std::vector<std::string> stunted;
  for (const std::string& name : DialogNames()) {
    HWND dialog = Create(name);
    ASSERT_NE(dialog, nullptr) << name;
    LOGFONTA font;
    GetObjectA(FontOf(dialog), sizeof font, &font);
    TEXTMETRICA here = Metrics(FontOf(dialog));
    font.lfHeight *= 2;
    HFONT doubled = CreateFontIndirectA(&font);
    TEXTMETRICA twice = Metrics(doubled);
    DeleteObject(doubled);
    // Dialog units are the font's height and average width.
    if (twice.tmHeight < 2 * here.tmHeight - 1 || twice.tmAveCharWidth < 2 * here.tmAveCharWidth - 1)
      stunted.push_back(name + " (" + font.lfFaceName + ")");
    DestroyWindow(dialog);
  }
  EXPECT_EQ(stunted, std::vector<std::string>{});
}

TEST(DialogLayout, EveryCaptionFitsAndNoneCoversAnother) {
  std::vector<std::string> faults;
  std::vector<std::string> names = DialogNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    HWND dialog = Create(name);
    ASSERT_NE(dialog, nullptr) << name;
    std::vector<std::pair<HWND, RECT>> inks;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
      if ((GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) == 0) continue;
      std::string what = name + " " + std::to_string(GetDlgCtrlID(control)) + " \"" + TextOf(control) + "\"";
      SIZE need;
      RECT ink = Ink(dialog, control, need);
      RECT box;
      GetClientRect(control, &box);
      if (need.cx > box.right || need.cy > box.bottom)
        faults.push_back(what + " is cut: needs " + std::to_string(need.cx) + "x" + std::to_string(need.cy) + " in " +
                         std::to_string(box.right) + "x" + std::to_string(box.bottom));
      for (const auto& [other, otherInk] : inks) {
        RECT both;
        if (IntersectRect(&both, &ink, &otherInk))
          faults.push_back(what + " covers " + std::to_string(GetDlgCtrlID(other)) + " \"" + TextOf(other) + "\"");
      }
      inks.push_back({control, ink});
    }
    DestroyWindow(dialog);
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
