// Answers from standard input, and the progress spinner.
#pragma once

#include <string>

namespace vintara {

// One line without its line end; empty at the end of the input.
std::string read_console_line();

// Waits for a line that holds something and gives the number with which it begins, or 0.
// An answer of 14 or more characters and the end of the input give -1.
int read_console_int();

void pause_for_return();

// Draws one frame and returns the step to pass next time. Start with step 0.
int advance_spinner(int step);

}  // namespace vintara
