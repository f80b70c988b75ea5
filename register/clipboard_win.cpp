#include "register/clipboard_win.h"

#include "model/clipboard.h"
#include "register/registerlogic.h"
#include "register/registerhost_win.h"

namespace {

// The text is written straight into the block, which is measured first.
bool Offer(UINT format, const AccountWindow& account, ClipboardWriter write) {
  TextSink counter;
  write(account.entries, account.selection, counter);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, counter.size() + 1);
  if (block == nullptr) return false;
  char* bytes = static_cast<char*>(GlobalLock(block));
  if (bytes == nullptr) {
    GlobalFree(block);
    return false;
  }
  TextSink out(bytes);
  write(account.entries, account.selection, out);
  bytes[counter.size()] = '\0';
  GlobalUnlock(block);
  if (SetClipboardData(format, block) != nullptr) return true;
  GlobalFree(block);
  return false;
}

// Entries of a protected account are kept out of the clipboard's history,
// its cloud copy and clipboard monitors: each of these formats, present,
// says so (the first by being there, the others by holding 0).
bool MarkPrivate() {
  for (const char* name :
       {"ExcludeClipboardContentFromMonitorProcessing", "CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"}) {
    const UINT format = RegisterClipboardFormatA(name);
    HGLOBAL block = format != 0 ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DWORD)) : nullptr;
    if (block == nullptr) return false;
    if (SetClipboardData(format, block) == nullptr) {
      GlobalFree(block);
      return false;
    }
  }
  return true;
}

}  // namespace

bool CopyEntries(HWND window, const AccountWindow& account) {
  if (!OpenClipboard(window)) return false;
  EmptyClipboard();
  // Marked before the entries are there, so that no monitor sees them unmarked.
  bool copied = (account.passwordProtected != 1 || MarkPrivate()) &&
                Offer(Host().Shared().clipboardFormat, account, WritePrivateClipboard) &&
                Offer(CF_TEXT, account, WriteTextClipboard);
  // Nothing of a protected account stays there unmarked.
  if (!copied) EmptyClipboard();
  CloseClipboard();
  return copied;
}

void PasteEntries(HWND window, DLL<Entry>& entries) {
  UINT format = Host().Shared().clipboardFormat;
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
  // Read in place: the parse is bounded by the block's size and dispatches no
  // messages, and a copy of a long block would cost more than the parse.
  ParsePrivateClipboard(bytes, GlobalSize(block), entries);
  GlobalUnlock(block);
  CloseClipboard();
}
