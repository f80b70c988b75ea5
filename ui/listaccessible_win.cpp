/*
 * Answers a screen reader's questions about a drawn list by turning MSAA calls into calls on a
 * SpokenList, and reports changes in the list as window events. A WM_GETOBJECT request goes
 * through SpeakingList::Answer, which hands out the ListAccessible; that takes what concerns a
 * line from the list, and much of what concerns the whole from the system's standard object. Child
 * numbers are one above line numbers, because 0 (CHILDID_SELF) means the whole, and the events
 * follow the same numbering. Clients count references to the ListAccessible, so it can outlive its
 * SpeakingList and has to be cut off from the list first.
 */
#include "ui/listaccessible_win.h"

#include <string>

#include "ui/accessibleobject_win.h"

// {618736E0-3C3D-11CF-810C-00AA00389B71}
const IID kAccessibleIid = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

namespace {

// Also writes roles and state flags, which MSAA passes as VT_I4 too. VariantInit releases nothing,
// so `out` must not hold a value that needs freeing.
void SetChild(VARIANT* out, LONG child) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = child;
}

}  // namespace

// Children are the lines, numbered from 1, and have no objects of their own;
// what concerns the list as a whole comes from the system's object for the
// window (its name from the window or its label, its place, its parent).
class ListAccessible final : public AccessibleObject {
 public:
  // If the system's object can't be had, standard_ stays null and Connected turns calls away just
  // as it does after Disconnect.
  ListAccessible(HWND window, SpokenList& lines) : window_(window), lines_(&lines) {
    CreateStdAccessibleObject(window, OBJID_CLIENT, kAccessibleIid, reinterpret_cast<void**>(&standard_));
  }
  // Clearing both pointers lets this run twice: SpeakingList calls it first, and the destructor
  // again when the last reference goes.
  void Disconnect() {
    lines_ = nullptr;
    if (standard_ != nullptr) standard_->Release();
    standard_ = nullptr;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<LONG>(lines_->Count());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    // A line that exists gets S_FALSE and a null object, which tells the client to keep asking
    // this object with the line's number. With 3 lines, children 1 to 3 get S_FALSE and 4 gets
    // E_INVALIDARG.
    if (IsSelf(child)) return E_INVALIDARG;
    return Line(child) >= 0 ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return Own(lines_->OwnName(), child, name, &IAccessible::get_accName);
    int32_t line = Line(child);
    if (line < 0) return E_INVALIDARG;
    *name = AccessibleText(lines_->Name(line));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return standard_->get_accValue(child, value);
    int32_t line = Line(child);
    if (line < 0) return E_INVALIDARG;
    // In a list of ticks an unticked line still has a value, "not ticked"; in other lists a line
    // has no such property at all.
    if (!lines_->Ticks()) return DISP_E_MEMBERNOTFOUND;
    *value = AccessibleText(TickWords(lines_->State(line)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    // Only the whole may have a description of the list's own. The rest, a null pointer and a lost
    // connection included, falls through to SelfOnly for its result.
    if (text != nullptr && Connected() && IsSelf(child))
      return Own(lines_->OwnDescription(), child, text, &IAccessible::get_accDescription);
    return SelfOnly(child, text, &IAccessible::get_accDescription);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    VariantInit(role);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child) && Line(child) < 0) return E_INVALIDARG;
    LONG whole = lines_->Picture() ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_LIST;
    SetChild(role, IsSelf(child) ? whole : ROLE_SYSTEM_LISTITEM);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    VariantInit(state);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return standard_->get_accState(child, state);
    int32_t line = Line(child);
    if (line < 0) return E_INVALIDARG;
    unsigned spoken = lines_->State(line);
    // These two say what a line can be, so they are set even when it is neither. A spoken state of
    // 3 (selected and focused) adds SELECTED, and FOCUSED if the window has the keyboard.
    LONG flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (spoken & kSpokenSelected) flags |= STATE_SYSTEM_SELECTED;
    // The list may name a focused line while the keyboard is in another window, so the window's
    // focus has to be checked as well.
    if ((spoken & kSpokenFocused) && GetFocus() == window_) flags |= STATE_SYSTEM_FOCUSED;
    if (spoken & kSpokenOffscreen) flags |= STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE;
    if (spoken & kSpokenTicked) flags |= STATE_SYSTEM_CHECKED;
    SetChild(state, flags);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
    return SelfOnly(child, text, &IAccessible::get_accHelp);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (file == nullptr || topic == nullptr) return E_POINTER;
    *file = nullptr;
    *topic = 0;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return standard_->get_accHelpTopic(file, child, topic);
    return Line(child) >= 0 ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
    return SelfOnly(child, text, &IAccessible::get_accKeyboardShortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    VariantInit(focus);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (GetFocus() != window_) return S_FALSE;
    int32_t line = lines_->Focus();
    // With 5 lines, Focus() of 4 gives child 5. With -1, or an index past the end, the focus is on
    // the list as a whole.
    SetChild(focus, line >= 0 && line < lines_->Count() ? line + 1 : CHILDID_SELF);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection == nullptr) return E_POINTER;
    VariantInit(selection);
    // The selection isn't offered as one answer; a client finds it in the lines'
    // STATE_SYSTEM_SELECTED flags.
    return Connected() ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return standard_->get_accDefaultAction(child, action);
    int32_t line = Line(child);
    if (line < 0) return E_INVALIDARG;
    std::string text = lines_->DefaultAction(line);
    // The line is valid but a double click does nothing, so the client gets S_FALSE and a null
    // string, not an error.
    if (text.empty()) return S_FALSE;
    *action = AccessibleText(text);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return standard_->accSelect(flags, child);
    return Line(child) >= 0 ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return standard_->accLocation(left, top, width, height, child);
    int32_t line = Line(child);
    if (line < 0) return E_INVALIDARG;
    LineBox box = lines_->Box(line);
    // The box is in client coordinates and MSAA wants screen coordinates, but only the corner
    // needs converting, since width and height are differences. A box of 0, 32, 200, 48 in a
    // client area at (100, 50) gives left 100, top 82, width 200, height 16.
    POINT corner = {box.left, box.top};
    ClientToScreen(window_, &corner);
    *left = corner.x;
    *top = corner.y;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (end == nullptr) return E_POINTER;
    VariantInit(end);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    int32_t count = lines_->Count();
    if (IsSelf(start)) {
      // Children are known only to the list, so the first and last are answered here; other
      // directions from the whole go to the system's object.
      if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
        if (count == 0) return S_FALSE;
        SetChild(end, direction == NAVDIR_FIRSTCHILD ? 1 : count);
        return S_OK;
      }
      return standard_->accNavigate(direction, start, end);
    }
    int32_t line = Line(start);
    if (line < 0) return E_INVALIDARG;
    int32_t next = line;
    if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) next = line + 1;
    else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) next = line - 1;
    else return S_FALSE;
    if (next < 0 || next >= count) return S_FALSE;
    SetChild(end, next + 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
    if (found == nullptr) return E_POINTER;
    VariantInit(found);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    POINT at = {x, y};
    ScreenToClient(window_, &at);
    RECT client;
    GetClientRect(window_, &client);
    // Outside the client area nothing is hit; inside it, a point on no line belongs to the whole.
    if (!PtInRect(&client, at)) return S_FALSE;
    int32_t line = lines_->LineAt(at.x, at.y);
    SetChild(found, line >= 0 ? line + 1 : CHILDID_SELF);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return standard_->accDoDefaultAction(child);
    int32_t line = Line(child);
    if (line < 0) return E_INVALIDARG;
    // Asked first, so that the list is never told to act on a line that has no action.
    if (lines_->DefaultAction(line).empty()) return DISP_E_MEMBERNOTFOUND;
    lines_->DoDefaultAction(line);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~ListAccessible() override { Disconnect(); }
  bool Connected() const { return lines_ != nullptr && standard_ != nullptr; }
  // A VARIANT of another type is not taken for the whole; it fails the type check in Line too.
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  // The line a child names, or -1.
  int32_t Line(const VARIANT& child) const {
    // Needs a connected object, as the range comes from the list. The count is read anew each
    // time, so a number a client kept from when the list was longer is refused.
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > lines_->Count()) return -1;
    return static_cast<int32_t>(child.lVal - 1);
  }
  // The whole's own text, else the system's.
  HRESULT Own(const std::string& own, VARIANT child, BSTR* text,
              HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    *text = nullptr;
    // The getter comes as a member pointer so that name and description share this fallback.
    if (own.empty()) return (standard_->*get)(child, text);
    *text = AccessibleText(own);
    return S_OK;
  }
  // For properties that lines don't have: an existing line gets S_FALSE and null text, a number
  // out of range E_INVALIDARG.
  HRESULT SelfOnly(VARIANT child, BSTR* text, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return (standard_->*get)(child, text);
    return Line(child) >= 0 ? S_FALSE : E_INVALIDARG;
  }

  HWND window_;
  // Not owned; null after Disconnect.
  SpokenList* lines_;
  // Owned: the reference is released in Disconnect.
  IAccessible* standard_ = nullptr;
};

SpeakingList::SpeakingList(HWND window, SpokenList& lines) : object_(new ListAccessible(window, lines)) {}

SpeakingList::~SpeakingList() {
  // Must come before Release, which may leave the object alive in a client's hands while the list
  // goes away.
  object_->Disconnect();
  object_->Release();
}

bool SpeakingList::Answer(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Compared as 32 bits, because OBJID_CLIENT is negative and a 64-bit lParam may arrive without
  // its sign extended.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
  // LresultFromObject takes the references the client needs, so SpeakingList's own stays in place
  // until its destructor.
  result = LresultFromObject(kAccessibleIid, wParam, static_cast<IAccessible*>(object_));
  return true;
}

void AnnounceFocus(HWND window, int32_t line) {
  // Without the first check, a line of -1 would be sent as child 0, the whole list.
  if (line >= 0 && GetFocus() == window) NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, line + 1);
}

void AnnounceSelection(HWND window, int32_t line, bool selected) {
  NotifyWinEvent(selected ? EVENT_OBJECT_SELECTIONADD : EVENT_OBJECT_SELECTIONREMOVE, window, OBJID_CLIENT, line + 1);
}

void AnnounceSelectedAlone(HWND window, int32_t line) {
  NotifyWinEvent(EVENT_OBJECT_SELECTION, window, OBJID_CLIENT, line + 1);
}

void AnnounceStateChange(HWND window, int32_t line) {
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, line + 1);
}

void AnnounceSelectionChanges(HWND window) {
  // One event for the whole stands for many; the reader has to ask the lines for their states
  // again.
  NotifyWinEvent(EVENT_OBJECT_SELECTIONWITHIN, window, OBJID_CLIENT, CHILDID_SELF);
}
