/*
 * Splits the built help text into topics in one pass over its lines, and finds the topic for a
 * context number. Lines before the first heading are dropped, as are blank lines at the start and
 * end of a topic.
 */
#include "ui/helpbook.h"

#include <cstdlib>

namespace {

HelpTopic StartTopic(const std::string& line) {
  size_t space = line.find(' ');
  // The number lies between the @ and the first space: in "@12 Printing" the space is at 3, so two
  // characters are taken.
  std::string number = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
  HelpTopic topic;
  topic.context = number == "-" ? kNoHelpContext : std::atoi(number.c_str());
  topic.title = space == std::string::npos ? "" : line.substr(space + 1);
  return topic;
}

void TrimTrailingBreaks(std::string& text) {
  while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
}

}  // namespace

std::vector<HelpTopic> ReadHelpBook(const std::string& built) {
  std::vector<HelpTopic> topics;
  size_t start = 0;
  while (start < built.size()) {
    size_t end = built.find('\n', start);
    if (end == std::string::npos) end = built.size();
    std::string line = built.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // After a last line without a line feed this passes the end of the text, which ends the loop.
    start = end + 1;
    if (!line.empty() && line[0] == '@') {
      if (!topics.empty()) TrimTrailingBreaks(topics.back().text);
      topics.push_back(StartTopic(line));
    } else if (!topics.empty() && !(topics.back().text.empty() && line.empty())) {
      topics.back().text += line + "\r\n";
    }
  }
  if (!topics.empty()) TrimTrailingBreaks(topics.back().text);
  return topics;
}

size_t HelpTopicFor(const std::vector<HelpTopic>& topics, int context) {
  for (size_t i = 0; i < topics.size(); ++i)
    if (context != kNoHelpContext && topics[i].context == context) return i;
  // Also the answer for an empty list, so a caller must check the index before using it.
  return 0;
}
