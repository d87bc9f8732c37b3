#ifndef VORN_UTILS_LOGGER_LOGEXCERPT_H
#define VORN_UTILS_LOGGER_LOGEXCERPT_H

#include <cstddef>
#include <string>

namespace vorn {

// The longest excerpt of input data that a log line quotes.
const std::size_t LOG_EXCERPT_LENGTH = 64;

// A text read from a file, made fit to be quoted in one log line: printable
// ASCII stays, a backslash becomes "\\", every other byte "\xNN"; a text
// whose escaped form is longer than maxLength ends after what fits, with
// "..." added.
std::string LogExcerpt(const std::string& text, std::size_t maxLength = LOG_EXCERPT_LENGTH);

}  // namespace vorn

#endif
