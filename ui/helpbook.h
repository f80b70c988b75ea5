// The help that the program shows itself: topics read from the help text
// that the build makes from the help folder.
#pragma once

#include <string>
#include <vector>

struct HelpTopic {
  int context;  // the help context that opens it; kNoHelpContext for none
  std::string title;
  std::string text;  // paragraphs separated by CR LF
};

constexpr int kNoHelpContext = -1;

// Built text: a line "@CONTEXT TITLE" (or "@- TITLE") starts each topic, the
// lines up to the next one are its text. The first topic is the contents.
std::vector<HelpTopic> ReadHelpBook(const std::string& built);

// Index of the topic that a help context opens; the contents (0) for a
// context that no topic has.
size_t HelpTopicFor(const std::vector<HelpTopic>& topics, int context);
