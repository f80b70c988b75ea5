// What a dialog's logic sees of its dialog: its controls by id, message
// boxes, help and the end of the dialog. The Win32 half implements it on a
// real dialog; tests implement it on a table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Message box buttons and icons, and the answers, with the platform's values.
enum MessageStyle : unsigned {
  kMessageOk = 0x0,
  kMessageOkCancel = 0x1,
  kMessageYesNoCancel = 0x3,
  kMessageYesNo = 0x4,
  kMessageQuestionIcon = 0x20,
  kMessageExclamationIcon = 0x30,
};
enum MessageAnswer { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual int Ask(const std::string& text, const std::string& caption, unsigned style) = 0;
};

class DialogLogic;

class DialogControls : public MessageSink {
 public:
  virtual std::string Text(int id) = 0;
  virtual void SetText(int id, const std::string& text) = 0;
  virtual void Focus(int id) = 0;
  // Takes the focus away from a read-only box again, so it shows no caret.
  virtual void DropFocus(int id) = 0;
  virtual bool Checked(int id) = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  virtual void Help(int context) = 0;
  virtual void End(intptr_t answer) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void ShowControl(int id, bool shown) = 0;
  // Greys a control (false) or lets it be used again.
  virtual void EnableControl(int id, bool enabled) = 0;
  // Asks a drawn control to draw itself again.
  virtual void Redraw(int id) = 0;
  // Selects the whole text of an edit box.
  virtual void SelectText(int id) = 0;
  // Selects the text of an edit box or a combo box's edit part from `start`
  // (0-based) to its end; at the end it only places the caret there.
  virtual void SelectFrom(int id, int start) = 0;
  // How many characters the user can type into an edit or combo box.
  virtual void LimitText(int id, int characters) = 0;
  // The lines of a list box or of a combo box's list.
  virtual void ClearList(int id) = 0;
  virtual void AddToList(int id, const std::string& text) = 0;
  virtual int SelectedLine(int id) = 0;  // 0-based, -1 for none
  // Selects a line of a list box, or of a combo box's list, which then shows it.
  virtual void SelectLine(int id, int line) = 0;
  // A list box that holds no strings: `count` lines, each made by `line`
  // (0-based) only when it is drawn, so a long list costs no more than a
  // short one. Replaces the lines and the selection.
  virtual void ShowListLines(int id, int32_t count, std::function<std::string(int32_t line)> line) = 0;
  // Runs another dialog owned by this one.
  virtual intptr_t RunChild(const char* templateName, DialogLogic& logic) = 0;
  // What a screen reader calls a box that has no label before it.
  virtual void NameControl(int id, const std::string& name) = 0;
};

class DialogLogic {
 public:
  virtual ~DialogLogic() = default;
  virtual void OnInit(DialogControls&) {}
  virtual void OnCommand(DialogControls& dialog, int id) = 0;
  virtual void OnFocusLost(DialogControls&, int) {}
  virtual void OnFocusGained(DialogControls&, int) {}
  // The user changed the text of a combo box's edit part (not the program).
  virtual void OnTextChanged(DialogControls&, int) {}
  // A double click on a line of a list box.
  virtual void OnDoubleClick(DialogControls&, int) {}
};

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
