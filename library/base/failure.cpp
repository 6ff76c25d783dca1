/*
 * Builds the message of a run that must stop and throws it; the reason is formatted first, so that
 * va_end precedes the throw.
 */
#include "base/failure.h"

#include <cstdarg>

#include "base/text.h"

namespace vintara {

void refuse(const std::string& subject, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string reason = vformatted(format, arguments);
    va_end(arguments);
    throw Failure((subject.empty() ? "(no file name)" : subject) + ": " + reason);
}

void fatal_error(const char* message) {
    throw FatalError(message);
}

}  // namespace vintara
