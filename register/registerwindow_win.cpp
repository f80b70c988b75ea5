/*
 * Runs a register window as an MDI child: RegisterWndProc finds the account through the window's
 * extra bytes and passes messages on to the helpers. Create makes the account and StartSpeech the
 * screen reader's side of it; both live until WM_NCDESTROY, so messages outside that span find no
 * account. Font, line height, column layout and drag state are shared between registers through
 * Host().Shared(). Entry positions count from 1, and row 0 of the window is the heading. Keys and
 * drags scroll by sending the window its own scroll messages, and changes on screen mostly wait
 * for the next paint.
 */
#include "register/registerwindow_win.h"

#include <windowsx.h>

#include <algorithm>

#include "draw/gdisurface_win.h"
#include "model/accountlock.h"
#include "model/protectedlines.h"
#include "model/safefile.h"
#include "model/sortlib.h"
#include "register/accountfileui_win.h"
#include "register/accountlocking.h"
#include "register/backuplist.h"
#include "register/registerhost_win.h"
#include "register/registerlogic.h"
#include "register/registerpaint.h"
#include "register/registerspeech.h"
#include "resources/commandids.h"
#include "ui/listaccessible_win.h"
#include "ui/programtitle.h"

namespace {

// Posted by Create to its own window; the WM_APP range keeps it clear of the system's messages.
const UINT kFirstEntriesMessage = WM_APP + 1;
const char kSpeechProperty[] = "TalloryRegisterSpeech";

struct ClientSize {
  int width, height;
};

// A client rectangle starts at 0, 0, so its right and bottom are the width and height.
ClientSize SizeOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// The shared screen metrics, from the register font.
void MeasureScreenFont(HWND window) {
  RegisterShared& shared = Host().Shared();
  // The font is made once and then kept for the registers; ScreenDpiChanged sets it to null to
  // have it made again.
  if (shared.registerFont == nullptr) shared.registerFont = CreateRegisterFont(shared.dpi);
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, shared.registerFont);
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  // Both measures are kept positive, since rows are placed by multiples of the line height.
  shared.lineHeight = metrics.tmHeight > 0 ? metrics.tmHeight : 16;
  shared.charWidth = metrics.tmMaxCharWidth > 0 ? metrics.tmMaxCharWidth : 8;
  SelectObject(dc, old);
  ReleaseDC(window, dc);
}

// Text is measured in the DC's current font, so the register font has to be selected first;
// otherwise the widths would not match what Paint draws.
int HorizontalExtent(HWND window, AccountWindow& account) {
  RegisterShared& shared = Host().Shared();
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, shared.registerFont);
  GdiSurface surface(dc);
  int extent = RegisterExtent(surface, shared.charWidth, SizeOf(window).width, shared.screenLayout, account.sortMode,
                              shared.settings.displayMode, account.startingBalance, account.entries);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return extent;
}

int MaxLineOf(HWND window, const AccountWindow& account) {
  return MaxLine(account.entries.count, VisibleLines(SizeOf(window).height, Host().Shared().lineHeight));
}

// Flips one line's pixels straight on the screen, so a second call on the same line restores it.
// Position 5 with scrollLine 3 and 16-pixel lines is row 2, pixels 32 to 48. Rows below 1 are the
// heading or scrolled away and are left alone.
void InvertLine(HWND window, int position, const AccountWindow& account) {
  int lineHeight = Host().Shared().lineHeight;
  int row = position - account.scrollLine;
  if (row < 1) return;
  RECT line = {0, row * lineHeight, SizeOf(window).width, (row + 1) * lineHeight};
  HDC dc = GetDC(window);
  InvertRect(dc, &line);
  ReleaseDC(window, dc);
}

// The register's lines for a screen reader, made when one first asks.
struct RegisterSpeech {
  // The members' order matters: lines is built before list, which is handed the member and not the
  // moved-from argument, and it is destroyed after list.
  RegisterSpeech(HWND window, RegisterLines made) : lines(std::move(made)), list(window, lines) {}
  RegisterLines lines;
  SpeakingList list;
  // Kept by each paint; of use while no change waits to be painted.
  PaintedTop top;
  // The scroll line at that paint; if the account's differs now, top no longer belongs to the
  // first line shown.
  int32_t topScrollLine = 0;
};

// Null until StartSpeech has set the property, so messages that arrive during creation have to
// check it.
RegisterSpeech* SpeechOf(HWND window) { return static_cast<RegisterSpeech*>(GetPropA(window, kSpeechProperty)); }

// Made with the window, so that every paint keeps the top for it.
void StartSpeech(HWND window, AccountWindow& account) {
  // Both callbacks hold the account by reference, so the speech object must be deleted before the
  // account, as WM_NCDESTROY does.
  auto view = [window, &account] {
    ClientSize size = SizeOf(window);
    RegisterView view{size.width, size.height, Host().Shared().lineHeight, {}};
    RegisterSpeech* speech = SpeechOf(window);
    // A waiting update means that the entries may have changed since the paint. The top then stays
    // at position 0, and the balances are worked out from the first entry.
    if (!GetUpdateRect(window, nullptr, FALSE) && speech->topScrollLine == account.scrollLine) view.top = speech->top;
    return view;
  };
  auto modify = [window, &account](int32_t position) {
    if (position > account.entries.count) return;
    // Toggling an entry that is already selected would drop it from the selection the command
    // works on.
    if (account.entries.Get(position).selected != 1) {
      ToggleSelection(account, position);
      Host().SetMenuState(SelectionCommandsOn);
      InvalidateRect(window, nullptr, TRUE);
    }
    // Posted, so that the screen reader's call returns without waiting for the command to finish.
    PostMessageA(window, WM_COMMAND, kCmdModifyEntries, 0);
  };
  SetPropA(window, kSpeechProperty,
           new RegisterSpeech(window, RegisterLines(account, Host().Shared().settings, view, modify)));
}

// The new position is stored before it is announced, because a screen reader may answer the
// announcement by asking for the focus. Position 0, which FocusAfterKey gives for an empty
// register, is ignored.
void MoveFocus(HWND window, AccountWindow& account, int32_t position) {
  if (position < 1 || position == account.focusPosition) return;
  account.focusPosition = position;
  AnnounceFocus(window, position - 1);
  Repaint(window);
}

// The focus as a valid position, or 0 without entries; the stored one may lie outside the list and
// is not corrected here.
int32_t FocusLine(const AccountWindow& account) {
  return account.entries.count > 0 ? std::clamp(account.focusPosition, 1, account.entries.count) : 0;
}

// Shift with a moving key: the lines from the anchor to the focus.
void ExtendSelection(HWND window, AccountWindow& account, int32_t focusBefore) {
  SelectSpan(account, SelectionAnchor(account, focusBefore), FocusLine(account));
  AnnounceSelectionChanges(window);
  Host().SetMenuState(SelectionCommandsOn);
  Repaint(window);
}

// A scrolling key scrolls, and moves the focus with it.
void ScrollByKey(HWND window, int code) {
  AccountWindow* account = AccountOf(window);
  // Taken before MoveFocus changes it, so that a selection extended with Shift can be anchored
  // where the focus was.
  int32_t before = account != nullptr ? FocusLine(*account) : 0;
  SendMessageA(window, WM_VSCROLL, static_cast<WPARAM>(code), 0);
  if (account == nullptr || account->entries.count == 0) return;
  int visible = VisibleLines(SizeOf(window).height, Host().Shared().lineHeight);
  // The same code drives the scroll message and FocusAfterKey, so the system's SB_ values and the
  // ScrollCode values have to agree.
  MoveFocus(window, *account, FocusAfterKey(code, account->focusPosition, account->entries.count, visible));
  if (GetKeyState(VK_SHIFT) < 0) ExtendSelection(window, *account, before);
}

// Space: the focus line alone; Ctrl+Space: the focus line in or out.
void SelectByKey(HWND window, AccountWindow& account, bool alone) {
  int32_t focus = FocusLine(account);
  if (focus == 0) return;
  // Stores the clamped position, so that the focus and the entry selected are the same one.
  account.focusPosition = focus;
  if (alone) {
    SelectOnly(account, focus);
    AnnounceSelectedAlone(window, focus - 1);
  } else {
    AnnounceSelection(window, focus - 1, ToggleSelection(account, focus) == 1);
  }
  // Ctrl+Space may have taken out the last selected entry, so the menu state depends on what is
  // left.
  Host().SetMenuState(HasSelection(account) ? SelectionCommandsOn : SelectionCommandsOff);
  Repaint(window);
}

// Drawn while the register has the focus and the keyboard cues are on, as
// the system keeps them: hidden until the keyboard is used.
bool ShowsFocusLine(HWND window) {
  return GetFocus() == window && (SendMessageA(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

// Draws the whole client area whatever part is invalid; the DC from BeginPaint limits the final
// copy to the invalid region. WM_ERASEBKGND does nothing, so the fill here is the window's only
// background.
void Paint(HWND window, AccountWindow& account) {
  RegisterShared& shared = Host().Shared();
  // The menu's selection commands belong to the active register alone.
  if (!HasSelection(account) && window == Host().ActiveRegister()) Host().SetMenuState(SelectionCommandsOff);
  ClientSize size = SizeOf(window);
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(window, &paint);
  // Drawn off-screen and copied, so that scrolling does not flicker.
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's DC, because a fresh memory DC holds a monochrome bitmap and would give
  // another one. A client area without width or height still gets a bitmap of at least 1 by 1.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size.width > 0 ? size.width : 1, size.height > 0 ? size.height : 1);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, shared.registerFont);
  RECT all = {0, 0, size.width, size.height};
  GdiSurface surface(dc);
  surface.SetContrast(HighContrastColours());
  // Either brush belongs to the system, so it is not deleted at the end.
  HBRUSH background = surface.Contrast() ? GetSysColorBrush(COLOR_WINDOW) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  FillRect(dc, &all, background);
  RegisterGeometry geometry{size.width,      size.height,     shared.lineHeight,  shared.charWidth,
                            account.scrollX, account.scrollY, account.stripePhase};
  PaintCarry top;
  PaintBackground(surface, geometry, shared.screenLayout, account.sortMode, false, shared.settings);
  PaintEntries(surface, geometry, shared.screenLayout, account.sortMode, account.startingBalance, shared.settings,
               false, account.entries, account.title, top);
  if (ShowsFocusLine(window)) PaintFocusLine(surface, geometry, FocusLine(account));
  if (RegisterSpeech* speech = SpeechOf(window)) {
    // Row 1 shows entry scrollLine + 1, and PaintEntries has filled in the carry that goes with
    // it. The scroll line is kept beside it for the view callback to compare.
    speech->top = {account.scrollLine + 1, top};
    speech->topScrollLine = account.scrollLine;
  }
  BitBlt(screen, 0, 0, size.width, size.height, dc, 0, 0, SRCCOPY);
  // The bitmap must be out of the DC before it can be deleted. The font is only taken out, as it
  // is shared with other registers.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EndPaint(window, &paint);
}

void ScrollVertically(HWND window, AccountWindow& account, int code, int thumb) {
  RegisterShared& shared = Host().Shared();
  int step = VerticalScrollStep(code, thumb, account.scrollLine,
                                VisibleLines(SizeOf(window).height, shared.lineHeight), MaxLineOf(window, account));
  // A step of 0 leaves everything as it is, without a needless repaint. Otherwise the account is
  // changed first, because the scroll box and the paint take their position from it.
  if (step == 0) return;
  ApplyVerticalScroll(account, step, shared.lineHeight);
  SetScrollPos(window, SB_VERT, account.scrollLine, TRUE);
  Repaint(window);
}

}  // namespace

// The folder has to end in a separator, since the pattern is simply appended. The names come back
// without the folder, and the list is empty when nothing matches.
std::vector<std::string> JournalNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*.journal").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    // The search already delivers its first match when it is opened, so that one is stored before
    // the next is asked for.
    do names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return names;
}

// Applies the step that StepToShow works out for the entry; with 0 nothing is scrolled or
// repainted.
void ShowEntry(HWND window, AccountWindow& account, int position) {
  RegisterShared& shared = Host().Shared();
  int visible = VisibleLines(SizeOf(window).height, shared.lineHeight);
  int step = StepToShow(position, account.scrollLine, visible, MaxLineOf(window, account));
  if (step == 0) return;
  ApplyVerticalScroll(account, step, shared.lineHeight);
  SetScrollPos(window, SB_VERT, account.scrollLine, TRUE);
  Repaint(window);
}

namespace {

void ScrollHorizontally(HWND window, AccountWindow& account, int code, int thumb) {
  // The limit is the extent stored by SetHorizontalExtent, so a changed layout has to pass through
  // there before scrolling goes by it.
  int step = HorizontalScrollStep(code, thumb, account.scrollCol, account.horizontalExtent);
  if (step == 0) return;
  ApplyHorizontalScroll(account, step);
  SetScrollPos(window, SB_HORZ, account.scrollCol, TRUE);
  Repaint(window);
}

// The scroll box's position while it is dragged, in 32 bits: the message
// carries only 16, which wrap beyond line 32,767.
int TrackPosition(HWND window, int bar, int code) {
  // The track position only has a meaning during a drag; other scroll codes get 0.
  if (code != SB_THUMBTRACK) return 0;
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  return GetScrollInfo(window, bar, &info) ? info.nTrackPos : 0;
}

// The file's stamp comes from the bytes parsed, so that a change made
// between the read and the stamp cannot pass unnoticed at the next save.
bool ReadTheFile(HWND window, AccountWindow& account, FileKey& key, const char* knownPassword) {
  DialogAccountFileUi dialogs(window);
  KnownPasswordUi ui(&dialogs, knownPassword);
  FileStamp stamp;
  // Taken before the read: a write that comes during it then has a later time than the stamp and
  // can still be noticed.
  stamp.writeTime = FileWriteTime(account.filePath);
  if (ReadAccountFile(ui, account.filePath, account.entries, account.startingBalance, account.password,
                      account.passwordProtected, &key, &stamp) != 1)
    return false;
  // Set only after a successful read, so that a failed one leaves the account's stamp untouched.
  account.diskStamp = stamp;
  return true;
}

// Builds the account, then reads its file or names a new one, offers recovery, sorts, and begins a
// journal. The order counts: recovery needs the entries and key from the file, and the journal
// begins only when it is settled which entries the window starts with.
void Create(HWND window) {
  RegisterShared& shared = Host().Shared();
  auto* account = new AccountWindow();
  // Stored at once, because calls further down send messages to this window, whose handlers look
  // the account up. The window class has to reserve extra bytes for the pointer.
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(account));
  const OpenRequest request = shared.openRequest;
  SetField(account->title, std::string(request.title));
  bool failed = false;
  FileKey key;
  if (request.openExisting) {
    SetField(account->filePath, std::string(request.path));
    SetWindowTextA(window, account->title);
    // A backup is only read, into an untitled window: it takes no lock.
    DialogLockUi lockUi(window);
    OpenAccess access =
        request.fromBackup != 0
            ? OpenAccess::kForChanging
            : LockForOpening(lockUi, PlatformLocks(), account->filePath, account->title, account->lock);
    account->readOnly = access == OpenAccess::kReadOnly;
    // Holding the lock, the window may clear what its own killed saves left.
    if (request.fromBackup == 0 && access == OpenAccess::kForChanging) RemoveStaleTempFiles(account->filePath);
    bool read = access != OpenAccess::kNotOpened && ReadTheFile(window, *account, key, request.backupPassword);
    // A file that was not opened and one that could not be read both end here. Only the second
    // gets the message and loses its place among the recent files; slot 0 means it had none.
    if (!read) {
      failed = true;
      account->lock.Release();
      if (access != OpenAccess::kNotOpened)
        MessageBoxA(window, WithTitle("Could not read file %s!", account->title).c_str(), kProgramTitle,
                    MB_OK | MB_ICONEXCLAMATION);
      account->filePath[0] = account->title[0] = '\0';
      account->password[0] = '\0';
      account->entries.Clear();
      SetWindowTextA(window, "untitled");
      if (request.recentSlot != 0 && access != OpenAccess::kNotOpened) Host().RemoveRecentFile(request.recentSlot);
      // Posted, so that the window closes after WM_CREATE has returned and is not destroyed while
      // it is being made. The rest of Create still runs, on an emptied account.
      PostMessageA(window, WM_CLOSE, 0, 0);
    }
    if (read) SetField(account->savedPassword, std::string(account->password));
  } else {
    SetField(account->title, std::string(request.title) + ".tly");
    // The directory is joined to the name as it stands, so it has to end in a separator.
    SetField(account->filePath, shared.startupDirectory + account->title);
    account->startingBalance = request.startingBalance;
  }
  // A backup opens untitled, so that Save asks where instead of writing over
  // the account's file; its journal is one of its own until it is saved.
  const bool untitled = request.fromBackup != 0 && !failed;
  if (untitled) {
    account->filePath[0] = account->title[0] = '\0';
    account->modified = 1;
    SetWindowTextA(window, "untitled");
  }
  if (!failed && !untitled) SetWindowTextA(window, account->title);
  const std::string journals = JournalFolder(shared.startupDirectory);
  bool recovered = false;
  if (!failed && !untitled) {
    DialogRecoveryUi ui(window);
    // The second offer is made only for an existing file and only when the first returned false;
    // otherwise the journal folder is not even searched.
    recovered = OfferRecovery(ui, journals, *account, &key) ||
                (request.openExisting && OfferMovedRecovery(ui, journals, JournalNames(journals), *account, &key));
  }
  Host().SetMenuState(AccountCommandsOn);
  Host().CheckSortItem(account->sortMode);
  MeasureScreenFont(window);
  // Restored changes keep the order they were made in.
  if (!recovered && account->entries.count > 0) SortTheEntries(window, &account->entries, kSortByDate);
  // Begun after the sort, so that the account handed over is already in the date order named here.
  // A recovered account begins no journal here, and an untitled backup passes no key.
  if (!failed && !recovered) account->journal.Begin(journals, *account, kSortByDate, untitled ? nullptr : &key);
  Host().EnableCommand(kCmdPurge, true);
  Host().EnableCommand(kCmdUndoPurge, false);
  Host().EnableCommand(kCmdUndo, false);
  if (!failed) ShowAccess(window, *account);
  if (!failed && !untitled) Host().AddRecentFile(account->title, account->filePath);
  // A new account goes straight into Add Entries, once its window shows.
  if (!request.openExisting && !recovered) PostMessageA(window, kFirstEntriesMessage, 0, 0);
  SendMessageA(window, WM_VSCROLL, SB_TOP, 0);
  SendMessageA(window, WM_HSCROLL, SB_LEFT, 0);
}

// Menus, toolbar and status bar belong to the frame and serve whichever register is active. The
// one that leaves switches them off, and the one that arrives sets them again from its own
// account.
void Activate(HWND window, AccountWindow& account, bool active) {
  if (!active) {
    for (MenuStateMode mode : {AccountCommandsOff, SelectionCommandsOff})
      for (int command : CommandsOfMode(mode).toolbarButtons) Host().EnableButton(command, false);
    Host().EnableButton(kCmdPaste, false);
    Host().ShowMenus(false);
    Host().SetStatusText(0, "Ready");
    Host().SetStatusText(1, "");
    Host().SetStatusText(2, "");
    Host().SetStatusText(3, "");
    return;
  }
  Host().ShowMenus(true);
  for (int command : CommandsOfMode(AccountCommandsOn).toolbarButtons) Host().EnableButton(command, true);
  ShowAccess(window, account);
  UpdateLayout(window, account);
  UpdateLines(window, account);
  Host().CheckSortItem(account.sortMode);
  Host().SetMenuState(HasSelection(account) ? SelectionCommandsOn : SelectionCommandsOff);
  // Each register has its own undo lists, so the two commands are set again from their counts.
  Host().EnableCommand(kCmdUndoPurge, account.purgeUndoList.count > 0);
  Host().EnableCommand(kCmdUndo, account.undoList.count > 0);
  RefreshStatus(account);
}

// The scroll range is a quarter of the extent, rounded down: an extent of 403 gives 0 to 100. The
// range is set without drawing, and the position after it draws the bar once.
void SetHorizontalExtent(HWND window, AccountWindow& account, int extent) {
  account.horizontalExtent = extent;
  SetScrollRange(window, SB_HORZ, 0, extent / 4, FALSE);
  SetScrollPos(window, SB_HORZ, account.scrollCol, TRUE);
}

// The columns' widths follow the entries, which every change lays out again,
// not the window: a new size (a scroll bar appearing, too) only moves the
// extent, without measuring every entry again.
void Resize(HWND window, AccountWindow& account) {
  RegisterShared& shared = Host().Shared();
  SetHorizontalExtent(window, account,
                      ExtentBeyond(shared.screenLayout, shared.settings.displayMode, SizeOf(window).width));
  // When all entries fit, the scroll bar goes away, and entries scrolled off above could not be
  // brought back with it. The register therefore returns to the top.
  if (MaxLineOf(window, account) < 1) SendMessageA(window, WM_VSCROLL, SB_TOP, 0);
  UpdateLines(window, account);
}

void ButtonDown(HWND window, AccountWindow& account, int y) {
  RegisterShared& shared = Host().Shared();
  int position = EntryPositionAt(y, shared.lineHeight, account.scrollLine);
  // Clicks on the heading or below the last entry change nothing and start no drag.
  if (RowAt(y, shared.lineHeight) < 1 || position < 1 || position > account.entries.count) return;
  AnnounceSelection(window, position - 1, ToggleSelection(account, position) == 1);
  Host().SetMenuState(SelectionCommandsOn);
  MoveFocus(window, account, position);
  StartDrag(shared.drag, position);
  // With the capture, mouse messages keep coming when the pointer leaves the window, which the
  // scrolling in DragMove depends on.
  SetCapture(window);
  InvertLine(window, position, account);
}

// One pointer movement of a drag, with automatic scrolling while the pointer
// stays beyond the top or bottom of the register.
void DragMove(HWND window, AccountWindow& account, int y) {
  RegisterShared& shared = Host().Shared();
  int position = EntryPositionAt(y, shared.lineHeight, account.scrollLine);
  auto toggle = [&](int toggled) {
    AnnounceSelection(window, toggled - 1, ToggleSelection(account, toggled) == 1);
    InvertLine(window, toggled, account);
  };
  // Repeats without new mouse messages, because a pointer held still beyond the edge sends none.
  // It ends when the pointer is back among the rows, when mouse input waits, or at either end of
  // the list.
  for (;;) {
    DragTo(shared.drag, position, account.entries.count, toggle);
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    int height = SizeOf(window).height;
    // The first entry row counts as beyond the top as well, so scrolling up starts there and not
    // only on the heading.
    if (pointer.y < height && RowAt(pointer.y, shared.lineHeight) >= 2 && pointer.y >= 0) return;
    MSG waiting;
    // The message is only looked at and stays queued. Returning lets the message loop deliver it;
    // otherwise a released button would go unnoticed while the register scrolls.
    if (PeekMessageA(&waiting, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) return;
    if (pointer.y >= height) {
      SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
      // Painted at once, so that the next toggle inverts a line of the picture already scrolled.
      UpdateWindow(window);
      // The register has moved up one line under the pointer, so the position goes up by one with
      // it. Past the last entry it scrolls once more and stops.
      if (++position <= account.entries.count) continue;
      SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
      return;
    }
    SendMessageA(window, WM_VSCROLL, SB_LINEUP, 0);
    UpdateWindow(window);
    if (--position < 1) return;
  }
}

void RightClick(HWND window, AccountWindow& account, int x, int y) {
  RegisterShared& shared = Host().Shared();
  int position = EntryPositionAt(y, shared.lineHeight, account.scrollLine);
  if (RowAt(y, shared.lineHeight) < 1 || position < 1 || position > account.entries.count) return;
  // Set before the menu opens, so that the entry clicked on is known whatever is selected.
  shared.popupPosition = position;
  // Marks the line the menu is for; the same call after the menu flips it back.
  InvertLine(window, position, account);
  // The click comes in client coordinates, but a menu is placed in screen coordinates.
  POINT at = {x, y};
  ClientToScreen(window, &at);
  Host().PopUpEntryMenu(window, at);
  InvertLine(window, position, account);
}

// The save question; answers whether the window may close, now or, when
// `sessionMayEnd`, with the session.
bool AgreeToClose(HWND window, AccountWindow& account, bool sessionMayEnd = false) {
  if (!account.modified) return true;
  int answer = MessageBoxA(window, WithTitle("Save current changes in %s?", account.title).c_str(), kProgramTitle,
                           MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  // A save that does not succeed keeps the window open, so that the changes are not lost with it.
  if (answer == IDYES) return SaveAccount(window, account) == 1;
  // The end of the session can still be called off after this answer. The journal therefore goes
  // on until WM_ENDSESSION confirms it; ended here, it would leave the changes of a window that
  // stays open without a record.
  if (sessionMayEnd)
    account.changesGivenUp = true;
  else
    account.journal.End();  // the changes are given up
  return true;
}

}  // namespace

// Null for messages before WM_CREATE, as extra bytes start out as zero, and again once
// WM_NCDESTROY has cleared them.
AccountWindow* AccountOf(HWND window) { return reinterpret_cast<AccountWindow*>(GetWindowLongPtrA(window, 0)); }

// Measures the entries again, so it belongs after changes to them or to the font; Resize takes a
// cheaper way for a new window size.
void UpdateLayout(HWND window, AccountWindow& account) {
  SetHorizontalExtent(window, account, HorizontalExtent(window, account));
}

void UpdateLines(HWND window, AccountWindow& account) {
  SetScrollRange(window, SB_VERT, 0, MaxLineOf(window, account), FALSE);
  SetScrollPos(window, SB_VERT, account.scrollLine, TRUE);
}

void RefreshStatus(const AccountWindow& account) {
  StatusTexts texts = RefreshStatusTexts(account);
  Host().SetStatusText(0, texts.sortOrder);
  Host().SetStatusText(1, texts.counts);
  Host().SetStatusText(2, texts.clearedBalance);
  Host().SetStatusText(3, texts.balance);
}

// Only marks the window invalid, so several calls in a row end in one paint. The mark also tells
// the speech view that its kept top is out of date, so a change to the entries must not go without
// it.
void Repaint(HWND window) { InvalidateRect(window, nullptr, TRUE); }

void ShowAccess(HWND window, const AccountWindow& account) {
  // Built from the title each time, so that the suffix is not added twice.
  std::string caption = account.title[0] != '\0' ? account.title : "untitled";
  if (account.readOnly) caption += " (Read-Only)";
  SetWindowTextA(window, caption.c_str());
  Host().EnableCommand(kCmdSave, !account.readOnly);
  Host().EnableButton(kCmdSave, !account.readOnly);
}

void MarkChanged(HWND window, AccountWindow& account) {
  // Set before the journal is tried, so that closing asks about saving even if the record fails.
  account.modified = 1;
  // Said at every change that is not recorded, not only at the first.
  if (account.journal.Record(account)) return;
  MessageBoxA(window,
              WithTitle("Tallory 95 cannot keep a record of the changes to %s, so they would be lost if it ended "
                        "before you save them.",
                        account.title[0] != '\0' ? account.title : "untitled")
                  .c_str(),
              kProgramTitle, MB_OK | MB_ICONEXCLAMATION);
}

// The caller has to store the new value in shared.dpi first: the font is made from that, while
// newDpi only scales the windows' places here. For each window the font is measured first, since
// scroll position, layout and line range all build on the new line height and widths.
void ScreenDpiChanged(const std::vector<HWND>& windows, int oldDpi, int newDpi) {
  RegisterShared& shared = Host().Shared();
  if (shared.registerFont != nullptr) DeleteObject(shared.registerFont);
  shared.registerFont = nullptr;
  // The columns only ever grow: laid out again from nothing in the new font.
  shared.screenLayout = ColumnLayout{};
  for (HWND window : windows) {
    AccountWindow* account = AccountOf(window);
    if (account == nullptr) continue;
    MeasureScreenFont(window);
    KeepScrollLine(*account, shared.lineHeight);
    // Maximized and minimized windows get their place from the system and are not scaled.
    if (!IsZoomed(window) && !IsIconic(window)) {
      RECT area;
      GetWindowRect(window, &area);
      // A child window is moved in its parent's client coordinates, but GetWindowRect answers in
      // screen coordinates. From 96 to 144 dpi, a left edge at 100 then goes to 150 and a width of
      // 400 to 600.
      MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&area), 2);
      MoveWindow(window, ScaleForDpi(area.left, newDpi, oldDpi), ScaleForDpi(area.top, newDpi, oldDpi),
                 ScaleForDpi(area.right - area.left, newDpi, oldDpi), ScaleForDpi(area.bottom - area.top, newDpi, oldDpi),
                 TRUE);
    }
    UpdateLayout(window, *account);
    SendMessageA(window, WM_HSCROLL, SB_LEFT, 0);
    UpdateLines(window, *account);
    Repaint(window);
  }
}

// The account is looked up once, on entry, and is null outside the span from Create to
// WM_NCDESTROY. Cases that break go on to DefMDIChildProcA, which has work of its own for some of
// them; cases that return are finished here.
LRESULT CALLBACK RegisterWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  AccountWindow* account = AccountOf(window);
  RegisterShared& shared = Host().Shared();
  switch (message) {
    case WM_CREATE:
      Create(window);
      // Looked up again, because the account did not exist when this message came in.
      StartSpeech(window, *AccountOf(window));
      return 0;
    case WM_MDIACTIVATE:
      // lParam names the window being activated, so the comparison tells a register whether it
      // gains or loses its place.
      if (account != nullptr) Activate(window, *account, reinterpret_cast<HWND>(lParam) == window);
      return 0;
    case WM_SETFOCUS: {
      // An untitled register has an empty path and is offered no paste.
      bool paste =
          IsClipboardFormatAvailable(shared.clipboardFormat) && account != nullptr && account->filePath[0] != '\0';
      Host().EnableCommand(kCmdPaste, paste);
      Host().EnableButton(kCmdPaste, paste);
      if (account != nullptr && account->entries.count > 0) AnnounceFocus(window, FocusLine(*account) - 1);
      Repaint(window);
      break;
    }
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      // Drawing waits until the default handling is done, so the paint sees the new focus and cue
      // state and shows or drops the focus line by it.
      Repaint(window);
      break;
    case WM_GETOBJECT: {
      LRESULT result = 0;
      if (SpeechOf(window) != nullptr && SpeechOf(window)->list.Answer(wParam, lParam, result)) return result;
      break;
    }
    case WM_SIZE:
      if (account != nullptr) Resize(window, *account);
      break;  // the MDI system needs it too
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT:
      // Left to the default handling, which validates the window; a plain return would bring the
      // same WM_PAINT back without end.
      if (account == nullptr) break;
      Paint(window, *account);
      return 0;
    case WM_VSCROLL:
      if (account != nullptr)
        ScrollVertically(window, *account, LOWORD(wParam), TrackPosition(window, SB_VERT, LOWORD(wParam)));
      return 0;
    case WM_HSCROLL:
      if (account != nullptr)
        ScrollHorizontally(window, *account, LOWORD(wParam), TrackPosition(window, SB_HORZ, LOWORD(wParam)));
      return 0;
    case WM_KEYDOWN:
      // The first key pressed turns the keyboard cues on, and with them the focus line that
      // ShowsFocusLine guards.
      SendMessageA(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
      // Beyond Home, the arrows and Del: the page keys, End, and with Ctrl
      // Home and End also the left edge and the rightmost columns.
      if (GetKeyState(VK_CONTROL) < 0 && (wParam == VK_HOME || wParam == VK_END)) {
        ScrollByKey(window, wParam == VK_HOME ? SB_TOP : SB_BOTTOM);
        SendMessageA(window, WM_HSCROLL, wParam == VK_HOME ? SB_LEFT : SB_RIGHT, 0);
        return 0;
      }
      switch (wParam) {
        case VK_HOME: ScrollByKey(window, SB_TOP); break;
        case VK_END: ScrollByKey(window, SB_BOTTOM); break;
        case VK_PRIOR: ScrollByKey(window, SB_PAGEUP); break;
        case VK_NEXT: ScrollByKey(window, SB_PAGEDOWN); break;
        case VK_UP: ScrollByKey(window, SB_LINEUP); break;
        case VK_DOWN: ScrollByKey(window, SB_LINEDOWN); break;
        case VK_LEFT: SendMessageA(window, WM_HSCROLL, SB_LINELEFT, 0); break;
        case VK_RIGHT: SendMessageA(window, WM_HSCROLL, SB_LINERIGHT, 0); break;
        case VK_DELETE: SendMessageA(window, WM_COMMAND, kCmdDelete, 0); break;
        case VK_SPACE:
          // A key that is down gives a negative state, so this is true when Ctrl is up and the
          // line is to be selected alone.
          if (account != nullptr) SelectByKey(window, *account, GetKeyState(VK_CONTROL) >= 0);
          break;
        case VK_RETURN: SendMessageA(window, WM_COMMAND, kCmdModifyEntries, 0); break;
        default: break;
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (account != nullptr) ButtonDown(window, *account, GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSEMOVE:
      // The drag state is shared between registers, so the capture is checked as well, to see that
      // the drag is this window's.
      if (account != nullptr && shared.drag.dragging && GetCapture() == window)
        DragMove(window, *account, GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (shared.drag.dragging) {
        shared.drag.dragging = false;
        ReleaseCapture();
        Repaint(window);
      }
      return 0;
    // Windows sends this in place of the second press, so ButtonDown has already toggled the line
    // at the first one.
    case WM_LBUTTONDBLCLK:
      if (account == nullptr) return 0;
      account->modified = 1;
      SendMessageA(window, WM_COMMAND, kCmdModifyEntries, 0);
      return 0;
    case WM_RBUTTONDOWN:
      if (account != nullptr) RightClick(window, *account, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_COMMAND: {
      if (account == nullptr) break;
      LRESULT result = 0;
      MarkFocus(*account);
      bool handled = HandleRegisterCommand(window, *account, LOWORD(wParam), result);
      // The command may have closed the window and deleted the account with it. The pointer is
      // therefore compared with what the window holds now before it is used again.
      if (AccountOf(window) == account) FollowFocus(*account);
      if (handled) return result;
      break;
    }
    case kFirstEntriesMessage:
      if (account == nullptr) return 0;
      // Sent and not posted, since the sort below is meant to take in the entries the command
      // adds.
      SendMessageA(window, WM_COMMAND, kCmdAddEntries, 0);
      SortAccount(*account, kSortByDate, window);
      account->sortMode = kSortByDate;
      RefreshStatus(*account);
      return 0;
    case WM_QUERYENDSESSION:
      // Only with kSessionMayEnd does a No wait for WM_ENDSESSION; with another value it ends the
      // journal at once.
      return account == nullptr || AgreeToClose(window, *account, wParam == kSessionMayEnd) ? TRUE : FALSE;
    case WM_ENDSESSION:
      // A wParam of 0 means that the session goes on after all: the journal continues, and
      // clearing the flag makes the earlier No count for nothing.
      if (account != nullptr && account->changesGivenUp && wParam) account->journal.End();
      if (account != nullptr) account->changesGivenUp = false;
      return 0;
    case WM_CLOSE:
      // Returning 0 keeps the window open; otherwise the default handling destroys it.
      if (account != nullptr && !AgreeToClose(window, *account)) return 0;
      break;
    case WM_NCDESTROY:
      // The speech object goes first, because its lines and callbacks refer to the account. The
      // property and the extra bytes are cleared too, so that later lookups find null and not a
      // deleted object.
      delete SpeechOf(window);
      RemovePropA(window, kSpeechProperty);
      delete account;
      SetWindowLongPtrA(window, 0, 0);
      break;
  }
  return DefMDIChildProcA(window, message, wParam, lParam);
}
