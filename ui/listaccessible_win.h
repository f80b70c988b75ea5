// A drawn list for screen readers: an accessible object (MSAA, which UI
// Automation also reads) over a SpokenList, handed out by the list's window
// at WM_GETOBJECT, and the events by which a reader follows the list.
#pragma once

#include <windows.h>

#include "ui/spokenlist.h"

// Defined here: the static link's oleacc import library carries another value.
extern const IID kAccessibleIid;

class ListAccessible;

// Lives as long as the list's window. Clients that still hold the object
// afterwards get errors from it, never a call into the gone list.
class SpeakingList {
 public:
  SpeakingList(HWND window, SpokenList& lines);
  ~SpeakingList();
  SpeakingList(const SpeakingList&) = delete;
  SpeakingList& operator=(const SpeakingList&) = delete;

  // WM_GETOBJECT: answers whether it asked for the list's client area.
  bool Answer(WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  ListAccessible* object_;
};

// `line` counts from 0.
void AnnounceFocus(HWND window, int32_t line);
void AnnounceSelection(HWND window, int32_t line, bool selected);
// The line alone is selected now.
void AnnounceSelectedAlone(HWND window, int32_t line);
// A line's state other than its selection changed: its tick.
void AnnounceStateChange(HWND window, int32_t line);
// Many lines at once.
void AnnounceSelectionChanges(HWND window);
