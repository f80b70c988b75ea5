// The account files named on the program's command line (an Explorer double
// click on a ".tly" file passes its path there).
#pragma once

#include <string>
#include <vector>

// Splits a command line (without the program's own name) into its
// arguments by the usual Windows rules: white space separates them, double
// quotes group blanks into one, backslashes before a quote escape it.
std::vector<std::string> CommandLineArguments(const std::string& line);
