/*
 * Gives a control an accessible name that screen readers get in place of the system's, while the
 * rest of its accessibility stays standard. NameControl keeps the name in a heap string, reached
 * both through a window property and through the data of a window subclass. When an accessibility
 * client asks for the control's client object, NamedProc wraps the system's object in a
 * NamedAccessible, which answers for the name and forwards nearly everything else. The string
 * belongs to the window and is freed when the window is destroyed.
 */
#include "ui/controlname_win.h"

#include <commctrl.h>

#include "ui/accessibleobject_win.h"

namespace {

constexpr UINT_PTR kSubclassId = 0x5CB2;
const char kNameProperty[] = "TalloryControlName";

// The system's object for the control, with the given name.
class NamedAccessible final : public AccessibleObject {
 public:
  // Takes over the caller's reference to `standard` without adding one; the destructor gives it
  // back. The name is copied, because a client may hold this object after the control and its
  // string are gone.
  NamedAccessible(IAccessible* standard, const std::string& name) : standard_(standard), name_(name) {}

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    // Only the control itself gets the given name. A child element, such as a line of a list,
    // keeps the name the system gives it.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return standard_->get_accName(child, name);
    *name = AccessibleText(name_);
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return standard_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
    return standard_->get_accHelp(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
    return standard_->get_accKeyboardShortcut(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
    return standard_->accHitTest(x, y, found);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  // Clients cannot rename the control; its name changes through NameControl alone.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so the object cannot be deleted directly and ends through its reference count.
  ~NamedAccessible() override { standard_->Release(); }

  IAccessible* standard_;
  std::string name_;
};

LRESULT CALLBACK NamedProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* name = reinterpret_cast<std::string*>(data);
  IAccessible* standard = nullptr;
  // The object id is a negative 32-bit number that may arrive in a 64-bit lParam without its sign
  // extended, so it is compared as a LONG. If the standard object cannot be made, the message goes
  // on to the default handling.
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT &&
      SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, kAccessibleIid, reinterpret_cast<void**>(&standard)))) {
    auto* named = new NamedAccessible(standard, *name);
    // LresultFromObject holds a reference of its own for the client, so the one from `new` is
    // dropped right after.
    LRESULT result = LresultFromObject(kAccessibleIid, wParam, named);
    named->Release();
    return result;
  }
  if (message == WM_NCDESTROY) {
    // The last message of the window: the subclass and the property both go before the string they
    // point to is deleted.
    RemoveWindowSubclass(control, NamedProc, kSubclassId);
    RemovePropA(control, kNameProperty);
    delete name;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

std::string ControlName(HWND control) {
  auto* kept = static_cast<std::string*>(GetPropA(control, kNameProperty));
  return kept != nullptr ? *kept : std::string();
}

void NameControl(HWND control, const std::string& name) {
  if (control == nullptr) return;
  // The edit part of a drop-down combo box, where the caret is, is read on
  // its own.
  COMBOBOXINFO parts = {};
  parts.cbSize = sizeof parts;
  // The call fails for a control that is not a combo box, which is then named alone. Comparing the
  // handles stops endless recursion where the item is the combo box itself.
  if (GetComboBoxInfo(control, &parts) && parts.hwndItem != nullptr && parts.hwndItem != control)
    NameControl(parts.hwndItem, name);
  // A second name is written into the existing string, because the subclass holds the same
  // pointer; a new string would leave it with the old one.
  if (auto* kept = static_cast<std::string*>(GetPropA(control, kNameProperty))) {
    *kept = name;
    return;
  }
  auto* kept = new std::string(name);
  SetPropA(control, kNameProperty, kept);
  SetWindowSubclass(control, NamedProc, kSubclassId, reinterpret_cast<DWORD_PTR>(kept));
}
