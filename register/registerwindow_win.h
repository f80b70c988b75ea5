// The register window: one open account in an MDI child of class "Tallory95".
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "model/account.h"

LRESULT CALLBACK RegisterWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The names of the journal files in the journals' folder.
std::vector<std::string> JournalNames(const std::string& folder);

// WM_QUERYENDSESSION's wParam to a register window: the save question, the
// window closing at once on its answer (0) or only if the session ends
// (kSessionMayEnd); WM_ENDSESSION then says whether it did.
constexpr WPARAM kSessionMayEnd = 1;

AccountWindow* AccountOf(HWND window);

// Bringing the window up to date after a change.
void UpdateLayout(HWND window, AccountWindow& account);  // columns and horizontal range
void UpdateLines(HWND window, AccountWindow& account);   // vertical range
void RefreshStatus(const AccountWindow& account);
void Repaint(HWND window);
// The caption, "(Read-Only)" after the title while another program holds the
// account, and Save on or off to match; for the window that is or becomes
// the active one.
void ShowAccess(HWND window, const AccountWindow& account);
// Scrolls the entry at `position` into view when it is out of view.
void ShowEntry(HWND window, AccountWindow& account, int position);
// Marks the account modified and journals the change, before it is shown;
// says so once when the journal cannot be written.
void MarkChanged(HWND window, AccountWindow& account);
// The register font again for the frame's new DPI, and each register window
// measured, sized and laid out again.
void ScreenDpiChanged(const std::vector<HWND>& windows, int oldDpi, int newDpi);

// The register commands; answers whether the id was one of them.
bool HandleRegisterCommand(HWND window, AccountWindow& account, int command, LRESULT& result);
// The entry dialog once on a payment (its comment and date, the amount text
// `amount`); answers whether the entry was added.
bool EnterPayment(HWND window, AccountWindow& account, const Entry& payment, const std::string& amount);
// Save (66): answers 1 when written.
int SaveAccount(HWND window, AccountWindow& account);
