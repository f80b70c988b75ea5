// The icons hold an image for each size Windows asks for, so that none is
// another size stretched: the small and large icons at 96, 144 and 192 DPI,
// and Explorer's largest view.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// The width of the image that Windows picks from the named icon for `size`.
int PickedWidth(const char* name, int size) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC group = FindResourceA(module, name, MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  if (group == nullptr) return 0;
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
  int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
  HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));  // RT_ICON
  if (image == nullptr) return 0;
  HICON icon = CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(module, image))),
                                        SizeofResource(module, image), TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
  ICONINFO info = {};
  BITMAP bitmap = {};
  if (icon != nullptr && GetIconInfo(icon, &info)) {
    GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  if (icon != nullptr) DestroyIcon(icon);
  return bitmap.bmWidth;
}

}  // namespace

TEST(Icons, HoldAnImageForEverySizeAsked) {
  for (const char* name : {"TalloryIcon", "CheckIcon"})
    for (int size : {16, 24, 32, 48, 64, 256}) EXPECT_EQ(PickedWidth(name, size), size) << name << " " << size;
}
