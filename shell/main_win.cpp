// Program entry and the message loop.
#include <windows.h>

#include "shell/app_win.h"
#include "shell/commandline.h"
#include "shell/frame_win.h"
#include "shell/singleprogram_win.h"
#include "ui/helpwindow_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  TheApp().startupFiles = CommandLineArguments(commandLine);
  int handedOver = 0;
  if (HandToRunningProgram(TheApp().startupFiles, handedOver)) return handedOver;
  // Screen readers are handed the drawn lists' objects through COM.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (StartProgram(instance, previous == nullptr, show) == nullptr) return 1;
  App& app = TheApp();

  HACCEL accelerators = LoadAcceleratorsA(instance, "Tallory");
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (app.calendarWindow != nullptr && IsDialogMessageA(app.calendarWindow, &message)) continue;
    if (app.calculatorWindow != nullptr && IsDialogMessageA(app.calculatorWindow, &message)) continue;
    // The help window's keys are its own, not the frame's accelerators.
    if (HelpWindow() != nullptr && IsDialogMessageA(HelpWindow(), &message)) continue;
    if (TranslateMDISysAccel(app.mdiClient, &message)) continue;
    if (TranslateAcceleratorA(app.frame, accelerators, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // The menu bar holds one of the two menus; the other is destroyed here.
  DestroyMenu(app.frameMenu);
  DestroyMenu(app.documentMenu);
  CoUninitialize();
  return static_cast<int>(message.wParam);
}
