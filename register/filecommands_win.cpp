#include "register/filecommands_win.h"

#include <commdlg.h>

namespace {

OPENFILENAMEA FileDialog(HWND owner, char* path, char* title) {
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = "Tallory Files (*.tly)\0*.tly\0All Files (*.*)\0*.*\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = 260;
  dialog.lpstrFileTitle = title;
  dialog.nMaxFileTitle = 512;
  dialog.lpstrDefExt = "tly";
  return dialog;
}

}  // namespace

bool AskOpenFileName(HWND owner, char* path, char* title) {
  OPENFILENAMEA dialog = FileDialog(owner, path, title);
  dialog.Flags = OFN_HIDEREADONLY | OFN_CREATEPROMPT;
  return GetOpenFileNameA(&dialog) != 0;
}

bool AskSaveFileName(HWND owner, char* path, char* title) {
  OPENFILENAMEA dialog = FileDialog(owner, path, title);
  dialog.Flags = OFN_OVERWRITEPROMPT;
  return GetSaveFileNameA(&dialog) != 0;
}
