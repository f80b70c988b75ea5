#include "register/clipboard_win.h"

#include <cstring>
#include <string>

#include "model/clipboard.h"
#include "register/registerlogic.h"
#include "shell/app_win.h"

namespace {

HGLOBAL BlockHolding(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (block == nullptr) return nullptr;
  void* bytes = GlobalLock(block);
  if (bytes == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

bool Offer(UINT format, const std::string& text) {
  HGLOBAL block = BlockHolding(text);
  if (block == nullptr) return false;
  if (SetClipboardData(format, block) != nullptr) return true;
  GlobalFree(block);
  return false;
}

}  // namespace

bool CopyEntries(HWND window, const AccountWindow& account) {
  if (!OpenClipboard(window)) return false;
  EmptyClipboard();
  bool copied = Offer(TheApp().clipboardFormat, BuildPrivateClipboard(account.entries, account.selection)) &&
                Offer(CF_TEXT, BuildTextClipboard(account.entries, account.selection));
  CloseClipboard();
  return copied;
}

void PasteEntries(HWND window, DLL<Entry>& entries) {
  UINT format = TheApp().clipboardFormat;
  if (!IsClipboardFormatAvailable(format)) {
    MessageBoxA(window,
                "Unsupported Clipboard Format, Tallory can only paste entries cut out of a Tallory Document.  Use "
                "Cut Entries or Copy Entries to Cut or Copy Tallory Formatted Entries. ",
                "Error", MB_OK);
    return;
  }
  HANDLE block = nullptr;
  if (OpenClipboard(window)) block = GetClipboardData(format);
  const char* bytes = block != nullptr ? static_cast<const char*>(GlobalLock(block)) : nullptr;
  if (bytes == nullptr) {
    CloseClipboard();
    MessageBoxA(window, "Could not allocate memory", "Error", MB_OK);
    return;
  }
  // A copy of our own, so that the clipboard is closed before parsing.
  std::string copy(bytes, GlobalSize(block));
  GlobalUnlock(block);
  CloseClipboard();
  ParsePrivateClipboard(copy.data(), copy.size(), entries);
}
