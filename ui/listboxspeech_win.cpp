/*
 * Gives a list box a voice by subclassing it. SpeakListBox makes one ListBoxSpeech per list box
 * and keeps it as a window property, so that a later call finds it and only swaps the two
 * functions. SpeakingProc answers WM_GETOBJECT from it and deletes it when the window is
 * destroyed.
 */
#include "ui/listboxspeech_win.h"

#include <commctrl.h>

#include "ui/controlname_win.h"
#include "ui/listaccessible_win.h"

namespace {

constexpr UINT_PTR kSubclassId = 0x5CB1;
const char kSpeechProperty[] = "TalloryListSpeech";

// The list box itself knows the rest: its lines' places, the selection and
// the caret.
class ListBoxLines : public SpokenList {
 public:
  explicit ListBoxLines(HWND list) : list_(list) {}
  std::function<std::string(int32_t)> name;
  // Left empty for a list without ticks, which is how Ticks tells the two apart.
  std::function<bool(int32_t)> ticked;

  int32_t Count() override { return static_cast<int32_t>(SendMessageA(list_, LB_GETCOUNT, 0, 0)); }
  std::string Name(int32_t line) override { return SpokenTabs(name(line)); }
  unsigned State(int32_t line) override {
    unsigned state = 0;
    // Tested as above 0, since LB_ERR is -1 and would otherwise count as selected.
    if (SendMessageA(list_, LB_GETSEL, static_cast<WPARAM>(line), 0) > 0) state |= kSpokenSelected;
    if (line == Focus()) state |= kSpokenFocused;
    if (ticked && ticked(line)) state |= kSpokenTicked;
    LineBox box = Box(line);
    RECT client;
    GetClientRect(list_, &client);
    // A line partly in view is not offscreen: in a client area 100 high, a top of 96 is in view
    // and a top of 100 is not.
    if (box.bottom <= 0 || box.top >= client.bottom) state |= kSpokenOffscreen;
    return state;
  }
  LineBox Box(int32_t line) override {
    RECT item = {};
    SendMessageA(list_, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    return {item.left, item.top, item.right, item.bottom};
  }
  int32_t LineAt(int x, int y) override {
    LRESULT found = SendMessageA(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
    // For a point outside, the low word still names the nearest line, so the high word decides.
    return HIWORD(found) != 0 ? -1 : static_cast<int32_t>(LOWORD(found));
  }
  int32_t Focus() override {
    LRESULT caret = SendMessageA(list_, LB_GETCARETINDEX, 0, 0);
    // The count is checked too, so a caret at 0 in an empty list is no line.
    return caret < 0 || caret >= Count() ? -1 : static_cast<int32_t>(caret);
  }
  std::string DefaultAction(int32_t) override { return "Double Click"; }
  std::string OwnName() override { return ControlName(list_); }
  bool Ticks() override { return ticked != nullptr; }
  // Posted: what a double click opens may be a dialog of its own.
  void DoDefaultAction(int32_t line) override {
    // LBN_DBLCLK carries no line number, so the line is made the current one before the parent
    // hears of it.
    SendMessageA(list_, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    PostMessageA(GetParent(list_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list_), LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list_));
  }

 private:
  HWND list_;
};

struct ListBoxSpeech {
  explicit ListBoxSpeech(HWND list) : lines(list), speaking(list, lines) {}
  // Declared before `speaking`, which is built over it and destroyed first, so clients are cut off
  // while the lines still exist.
  ListBoxLines lines;
  SpeakingList speaking;
};

LRESULT CALLBACK SpeakingProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* speech = reinterpret_cast<ListBoxSpeech*>(data);
  LRESULT result = 0;
  if (message == WM_GETOBJECT && speech->speaking.Answer(wParam, lParam, result)) return result;
  if (message == WM_NCDESTROY) {
    // The subclass and the property both point to `speech`, so they go before it is deleted.
    RemoveWindowSubclass(list, SpeakingProc, kSubclassId);
    RemovePropA(list, kSpeechProperty);
    delete speech;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void SpeakListBox(HWND list, std::function<std::string(int32_t)> name, std::function<bool(int32_t)> ticked) {
  auto* speech = static_cast<ListBoxSpeech*>(GetPropA(list, kSpeechProperty));
  if (speech == nullptr) {
    speech = new ListBoxSpeech(list);
    SetPropA(list, kSpeechProperty, speech);
    SetWindowSubclass(list, SpeakingProc, kSubclassId, reinterpret_cast<DWORD_PTR>(speech));
  }
  speech->lines.name = std::move(name);
  speech->lines.ticked = std::move(ticked);
}
