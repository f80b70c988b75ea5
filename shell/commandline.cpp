/*
 * Cuts a command line into arguments in one pass, tracking whether it is inside an argument and
 * inside quotes.
 */
#include "shell/commandline.h"

std::vector<std::string> CommandLineArguments(const std::string& line) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
      continue;
    }
    // Set for a quote too, so a bare pair of quotes gives an empty argument.
    inArgument = true;
    if (c == '\\') {
      size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == '"') {
        // Three backslashes and a quote add one backslash and a literal quote; two add one and
        // toggle quoting.
        current.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) current += '"';
        else quoted = !quoted;
      } else {
        current.append(backslashes, '\\');
        --i;
      }
    } else if (c == '"') {
      quoted = !quoted;
    } else {
      current += c;
    }
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}
