/*
 * Runs a console dialogue in which the user crosses existing lines and picks lines to write. Each
 * round asks for one cross and then for one line to output; a new line joins the population, so
 * later rounds can choose it as a parent. The answers are numbers from the list that is printed
 * with each question.
 */
#include "dataset/interactive.h"

#include "base/console.h"
#include "dataset/data_set.h"
#include "dataset/line_output.h"

namespace vintara {
namespace {

void list_lines(const Population& population) {
    print("\n\n\n\tThese are the lines we have so far\n\n");
    for (int number = 1; number <= population.lines.last(); ++number) {
        print("\n\t%3d.  %s", number, population.lines[number].name.c_str());
    }
    print("\n\n\n");
}

int ask_for_line(const Population& population, const char* question) {
    print("\n\n\t%s ", question);
    list_lines(population);
    return read_console_int();
}

// Returns whether a line was made. Any other answer ends the crosses.
bool ask_for_cross(Population& population, int& nn) {
    const int first = ask_for_line(population, "Which of these should be the first line?");
    if (!population.lines.has_index(first)) return false;

    const int answer = ask_for_line(population, "Which of these should be the second line?");
    const Mating mating = answer < 0 ? Mating::selfed : Mating::random;
    const int second = mating == Mating::selfed ? first : answer;
    if (!population.lines.has_index(second)) return false;

    print("\n\n\tHow many offspring from this cross?\n  ");
    nn = read_console_int();
    if (nn < 1) return false;
    require_room("the number of offspring", nn, population.map);

    print("\n\n\tWhat would you like to call the offspring line?\n ");
    add_line(population, read_console_line(), first, second, mating, nn);
    return true;
}

}  // namespace

void make_interactive_crosses(Population& population, int& nn, Outputs& outputs) {
    for (bool goes_on = true; goes_on;) {
        goes_on = ask_for_cross(population, nn);
        // This is asked even when no cross was made, so the user can still write one line before
        // the dialogue ends. A negative number ends it after a successful cross too.
        const int number = ask_for_line(
            population, "Select a line to print out (or 0 to continue doing crosses)...");
        if (population.lines.has_index(number)) write_line(population, number, outputs);
        if (number < 0) goes_on = false;
    }
}

}  // namespace vintara
