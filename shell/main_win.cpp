// Program entry and the message loop.
#include <windows.h>
#include <commctrl.h>

#include "register/registerwindow_win.h"
#include "shell/app_win.h"
#include "shell/frame_win.h"

namespace {

bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSA frameClass = {};
  frameClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  frameClass.lpfnWndProc = FrameWndProc;
  frameClass.hInstance = instance;
  frameClass.hIcon = LoadIconA(instance, "TalloryIcon");
  frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frameClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  frameClass.lpszClassName = kFrameClass;

  WNDCLASSA registerClass = {};
  registerClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  registerClass.lpfnWndProc = RegisterWndProc;
  registerClass.cbWndExtra = sizeof(LONG_PTR);  // slot 0: the window's account
  registerClass.hInstance = instance;
  registerClass.hIcon = LoadIconA(instance, "CheckIcon");
  registerClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  registerClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  registerClass.lpszClassName = kRegisterClass;
  return RegisterClassA(&frameClass) != 0 && RegisterClassA(&registerClass) != 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  if (previous == nullptr && !RegisterClasses(instance)) return 1;

  App& app = TheApp();
  app.instance = instance;
  app.frameMenu = LoadMenuA(instance, "TalloryFrame");
  app.documentMenu = LoadMenuA(instance, "Tallory");
  app.windowSubmenu = GetSubMenu(app.documentMenu, 5);
  HWND frame = CreateWindowExA(0, kFrameClass, kProgramTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, app.frameMenu, instance, nullptr);
  if (frame == nullptr) return 1;
  ShowWindow(frame, show);
  UpdateWindow(frame);

  HACCEL accelerators = LoadAcceleratorsA(instance, "Tallory");
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (app.calendarWindow != nullptr && IsDialogMessageA(app.calendarWindow, &message)) continue;
    if (app.calculatorWindow != nullptr && IsDialogMessageA(app.calculatorWindow, &message)) continue;
    if (TranslateMDISysAccel(app.mdiClient, &message)) continue;
    if (TranslateAcceleratorA(app.frame, accelerators, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // The menu bar holds one of the two menus; the other is destroyed here.
  DestroyMenu(app.frameMenu);
  DestroyMenu(app.documentMenu);
  return static_cast<int>(message.wParam);
}
