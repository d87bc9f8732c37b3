#ifndef VORN_UTILS_STRING_STRING_H
#define VORN_UTILS_STRING_STRING_H

#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace vorn {

// Reads a value of type T from text by stream extraction. On success the
// value is stored in out and true is returned; on failure out keeps its
// previous value and false is returned.
template <class T>
bool ParseText(const std::string& text, T& out) {
    std::istringstream stream(text);
    T value = T();
    if (!(stream >> value)) return false;
    out = value;
    return true;
}

// A string target takes the whole text, blanks included.
template <>
inline bool ParseText<std::string>(const std::string& text, std::string& out) {
    out = text;
    return true;
}

// Reads one line like std::getline and strips one trailing "\r", so files
// written with CR LF line ends read the same as LF ones.
inline bool ReadTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
    return true;
}

// Pieces of text between the separators; empty pieces are dropped. With
// maxCount, at most maxCount pieces come out: every separator found counts
// as a cut (also one that yields no piece, such as a leading one), and after
// maxCount - 1 cuts the rest is the last piece.
std::vector<std::string> Split(const std::string& separator, const std::string& text);
std::vector<std::string> Split(const std::string& separator, const std::string& text, int maxCount);

// Like Split, but separators inside double quotes do not cut; the quotes
// stay in the pieces.
std::vector<std::string> SplitQuoted(const std::string& separator, const std::string& text);
std::vector<std::string> SplitQuoted(const std::string& separator, const std::string& text,
                                     int maxCount);

// Position of needle at or after start outside double-quoted stretches
// (quotes pair up from the left), or npos. After an opening quote without
// its closing one nothing is found.
std::string::size_type FindOutsideQuotes(const std::string& needle, const std::string& text,
                                         std::string::size_type start);
// The same for any one of the characters.
std::string::size_type FindFirstOfOutsideQuotes(const std::string& characters,
                                                const std::string& text,
                                                std::string::size_type start);

// Replaces up to count occurrences of what by with (-1: all). The search
// goes on from the start of the inserted text, so the inserted text takes
// part in the next match.
std::string Replace(const std::string& what, const std::string& with, const std::string& text,
                    int count = -1);

// Removes leading and trailing blanks and tabs.
std::string Trim(const std::string& text);
// Only the letters a-z and A-Z change.
std::string Uppercase(const std::string& text);
std::string Lowercase(const std::string& text);

// Packs a number n >= 0 into printable text: one "~" per full 94, then the
// character of code 32 + n mod 94.
std::string ConvertNumberToString(int n);
std::string ConvertNumbersToString(const std::vector<int>& numbers);
// Unpacks such text. The result has one element more than the text has
// closing (non-"~") characters; the last one holds a trailing run of "~".
std::vector<int> ConvertStringToNumbers(const std::string& text);

}  // namespace vorn

#endif
