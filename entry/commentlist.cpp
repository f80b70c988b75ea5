/*
 * Keeps the user's standard comments in order and runs the dialog that edits them. Each button
 * works straight on the caller's list, so a change stands as soon as it is made and closing the
 * dialog only ends it. After a change Refill rebuilds the list box, which keeps line n of the box
 * equal to position n + 1 of the list.
 */
#include "entry/commentlist.h"

#include <cstring>

#include "model/entry.h"

void AlphabetizeComments(DLL<Comments>& comments) {
  for (int32_t i = 1; i <= comments.count; ++i) {
    for (int32_t j = 1; j <= comments.count; ++j) {
      // Both are read afresh at each step because an exchange changes position i too. After pass i
      // the first i comments ascend with the largest of all at i: "b", "a" stays put in pass 1 and
      // is exchanged in pass 2.
      Comments a = comments.Get(i), b = comments.Get(j);
      if (std::strcmp(a.text, b.text) < 0) {
        comments.Replace(i, b);
        comments.Replace(j, a);
      }
    }
  }
}

void CustomizeCommentsLogic::Refill(DialogControls& dialog) {
  dialog.ClearList(kCustomizeList);
  for (int32_t i = 1; i <= comments_.count; ++i) dialog.AddToList(kCustomizeList, comments_.Get(i).text);
}

void CustomizeCommentsLogic::OnInit(DialogControls& dialog) {
  // The labels stand after the boxes in the Tab order.
  dialog.NameControl(kCustomizeNew, "New Comment");
  dialog.NameControl(kCustomizeList, "Existing Comments");
  dialog.LimitText(kCustomizeNew, 29);
  Refill(dialog);
  dialog.SetText(kCustomizeNew, "");
  // Typed letters go into the box, not to the buttons' shortcut keys.
  dialog.Focus(kCustomizeNew);
}

void CustomizeCommentsLogic::OnCommand(DialogControls& dialog, int id) {
  int selected = dialog.SelectedLine(kCustomizeList);
  switch (id) {
    case kCustomizeAdd: {
      std::string text = CleanedField(dialog.Text(kCustomizeNew), true).substr(0, 29);
      if (text.empty()) {
        dialog.Ask("Please enter a comment to add", "Insufficient Information", kMessageOk);
        return;
      }
      dialog.SetText(kCustomizeNew, "");
      comments_.InsertAfter(0, MakeComment(text));
      break;
    }
    case kCustomizeDelete:
      if (selected < 0 || selected >= comments_.count) {
        dialog.Ask("Please choose an item to remove from the list", "Need to Choose", kMessageOk);
        return;
      }
      comments_.Remove(selected + 1);
      break;
    case kCustomizeTop: {
      if (selected < 0 || selected >= comments_.count) {
        dialog.Ask("Please choose an item to make the first comment in the list", "Need to Choose", kMessageOk);
        return;
      }
      Comments chosen = comments_.Get(selected + 1);
      // The copy in `chosen` must be taken before this removal, after which the position belongs
      // to the next comment.
      comments_.Remove(selected + 1);
      comments_.InsertAfter(0, chosen);
      break;
    }
    case kCustomizeAlphabetize: AlphabetizeComments(comments_); break;
    case kCustomizeOk: dialog.End(1); return;  // also Esc and the close box
    case kCustomizeHelp: dialog.Help(500); return;
    default: return;
  }
  Refill(dialog);
}
