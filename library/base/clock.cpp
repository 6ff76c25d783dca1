/*
 * Turns the system time into a local date line and into a seed that changes every two seconds.
 */
#include "base/clock.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace vintara {

std::string format_current_time() {
    const std::time_t now = std::time(nullptr);
    std::ostringstream text;
    text << std::put_time(std::localtime(&now), "%H:%M:%S on %A, %d %B %Y\n");
    return text.str();
}

long clock_seed() {
    return static_cast<long>(std::time(nullptr) / 2);
}

}  // namespace vintara
