/*
 * Reads answers character by character and draws progress. Both readers flush the output first, so
 * that a prompt shows before the program waits.
 */
#include "base/console.h"

#include <cstdio>

#include "base/output_file.h"
#include "base/text.h"

namespace vintara {

std::string read_console_line() {
    flush_file(console());
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
        line += static_cast<char>(c);
    }
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

int read_console_int() {
    constexpr std::size_t longest_answer = 13;
    flush_file(console());
    int c = std::getchar();
    while (c != EOF && is_space(static_cast<char>(c))) c = std::getchar();
    if (c == EOF) return -1;

    std::string answer;
    for (; c != EOF && c != '\n'; c = std::getchar()) {
        // Gives up at the fifteenth character, leaving the rest of the line unread.
        if (answer.size() > longest_answer) return -1;
        answer += static_cast<char>(c);
    }
    return answer.size() > longest_answer ? -1 : leading_int(answer);
}

void pause_for_return() {
    print("\nType a <CR> to go on...\n");
    read_console_line();
}

int advance_spinner(int step) {
    constexpr std::string_view frames = "|/-\\|/-\\";
    constexpr int last_step = frames.size();
    if (step == 0) print(" ");
    // The backspace overwrites the previous frame; the space drawn at step 0 gives the first frame
    // something to overwrite.
    if (step >= 1 && step <= last_step) print("\b%c", frames[step - 1]);
    flush_file(console());
    // After step 8 it returns to 1, not 0, which would print another space.
    return step == last_step ? 1 : step + 1;
}

}  // namespace vintara
