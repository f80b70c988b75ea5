// Runs a dialog template with its portable logic, and message boxes.
#pragma once

#include <windows.h>

#include "model/dialogcontrols.h"

#include <functional>
#include <memory>
#include <string>

// `prepare`, when given, sees the dialog window before its logic's OnInit.
INT_PTR RunDialog(HWND owner, const char* templateName, DialogLogic& logic,
                  std::function<void(HWND dialog)> prepare = nullptr);

// A modeless dialog that owns its logic; `onClosed` runs when the dialog is
// destroyed, `drawItem` answers WM_DRAWITEM for its drawn controls.
HWND ShowModelessDialog(HWND owner, const char* templateName, std::unique_ptr<DialogLogic> logic,
                        std::function<void()> onClosed,
                        std::function<void(const DRAWITEMSTRUCT&)> drawItem = nullptr);

// Posted to a dialog for F1 pressed in it; a dialog that does not run through
// RunDialog answers it as its own Help button.
UINT DialogHelpRequest();

// Turns F1 in any dialog of this thread into that request; once is enough.
void StartWatchingF1();

// Answers WM_MEASUREITEM for a list box that holds no strings: as high as its
// font's lines, as one holding strings would be; it asks while it is created,
// before the dialog's logic runs. False for any other control.
bool MeasureListLine(HWND dialog, MEASUREITEMSTRUCT& item);

// A line of a list box that holds no strings, as it is drawn.
std::string DrawnListLine(HWND dialog, int id, int32_t line);
