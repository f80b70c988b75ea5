/*
 * Holds the shared caption and fills a message's first "%s"; a message without one is returned
 * unchanged.
 */
#include "ui/programtitle.h"

const char kProgramTitle[] = "Tallory 95";

std::string WithTitle(const char* format, const char* title) {
  std::string text = format;
  size_t slot = text.find("%s");
  if (slot != std::string::npos) text.replace(slot, 2, title[0] != '\0' ? title : "untitled");
  return text;
}
