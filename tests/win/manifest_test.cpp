// The manifest linked into the program (and into this test) takes effect:
// per-monitor DPI awareness and the common controls of version 6.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

TEST(Manifest, PerMonitorAwareWithCommonControlsSix) {
  using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
  using AwarenessOf = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
  HMODULE user32 = GetModuleHandleA("user32.dll");
  auto context = reinterpret_cast<GetContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
  auto awareness = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  ASSERT_TRUE(context != nullptr && awareness != nullptr);
  EXPECT_EQ(awareness(context()), DPI_AWARENESS_PER_MONITOR_AWARE);

  // The version 6 controls are a side-by-side assembly of their own.
  char path[MAX_PATH] = "";
  ASSERT_GT(GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, sizeof path), 0u);
  std::string loaded = path;
  for (char& c : loaded) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(loaded.find("microsoft.windows.common-controls"), std::string::npos) << path;
  EXPECT_NE(loaded.find("_6.0."), std::string::npos) << path;
}
