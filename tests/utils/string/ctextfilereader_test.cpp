/*
 * Tests CTextFileReader, which hands out lines through ReadLine until it returns false and then
 * reports any failure as text through GetError. The cases cover LF, CR and CR LF line ends; a
 * UTF-8 mark skipped only at the very start; UTF-16 and UTF-32 files refused with an error that
 * quotes the file name; limits on line length and file size; and a device, a folder, a missing
 * file and an empty name. GetLineNumber must equal the number of lines handed out.
 */
#include "vorn/utils/string/ctextfilereader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/tempdir.h"
#include "support/textencoding.h"

namespace {

using vorn::CTextFileReader;
using vorn::testing::CTempDir;
using vorn::testing::Utf16Le;
using vorn::testing::WriteFile;
typedef std::vector<std::string> Lines;

// Every line the reader hands out, then its error text ("" when none).
Lines ReadAll(CTextFileReader& reader, std::string& error) {
  Lines lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  error = reader.GetError();
  return lines;
}

struct ReadCase {
  const char* what;
  std::string content;
  Lines lines;
  // The expected error only has to appear somewhere in the reader's error text.
  const char* error;  // part of the error text; "" for none
};

TEST(TextFileReader, LineEndsMarksAndEncodings) {
  // 70000 bytes is longer than a 64 KiB (65536-byte) chunk.
  const std::string longLine(70000, 'a');  // past the first 64 KiB chunk
  // In the chunk-end case, 65535 'x' bytes put the CR as the last byte of the first chunk and the
  // LF at the start of the next. The pair must still end one line, with no blank line in between.
  const ReadCase cases[] = {
      {"LF", "one\ntwo\n", {"one", "two"}, ""},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}, ""},
      {"lone CR", "one\rtwo\r", {"one", "two"}, ""},
      {"mixed ends", "a\rb\nc\r\nd", {"a", "b", "c", "d"}, ""},
      {"blank lines kept", "a\n\n\r\n\rb\n", {"a", "", "", "", "b"}, ""},
      {"last line without an end", "a\nb", {"a", "b"}, ""},
      {"empty file", "", {}, ""},
      {"UTF-8 mark skipped", "\xEF\xBB\xBFquit\nx\n", {"quit", "x"}, ""},
      {"UTF-8 mark only", "\xEF\xBB\xBF", {}, ""},
      {"mark only at the start", "a\n\xEF\xBB\xBF" "b\n", {"a", "\xEF\xBB\xBF" "b"}, ""},
      {"CR LF across the chunk end", std::string(65535, 'x') + "\r\ny\n", {std::string(65535, 'x'), "y"}, ""},
      {"long line across chunks", longLine + "\nz", {longLine, "z"}, ""},
      {"UTF-16 little-endian", Utf16Le("quit\n"), {}, "is UTF-16 little-endian text"},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0q\0\n", 6), {}, "is UTF-16 big-endian text"},
      {"UTF-32 little-endian", std::string("\xFF\xFE\0\0q\0\0\0", 8), {}, "is UTF-32 little-endian text"},
      {"UTF-32 big-endian", std::string("\0\0\xFE\xFF\0\0\0q", 8), {}, "is UTF-32 big-endian text"},
  };
  CTempDir dir;
  for (const ReadCase& c : cases) {
    WriteFile("case.txt", c.content);
    CTextFileReader reader("case.txt");
    ASSERT_TRUE(reader.IsOpen()) << c.what;
    std::string error;
    EXPECT_EQ(ReadAll(reader, error), c.lines) << c.what;
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.what;
    } else {
      EXPECT_NE(error.find("\"case.txt\""), std::string::npos) << c.what << ": " << error;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // Refused encodings hand out no lines, so the line number stays at 0.
    EXPECT_EQ(reader.GetLineNumber(), static_cast<long>(c.lines.size())) << c.what;
  }
}

TEST(TextFileReader, LimitsEndTheReadingWithAnError) {
  CTempDir dir;
  // Lines up to the limit are fine; the first longer one ends the reading.
  WriteFile("lines.txt", "12345\n123456\nafter\n");
  CTextFileReader lines("lines.txt", 5);
  std::string error;
  EXPECT_EQ(ReadAll(lines, error), Lines{"12345"});
  EXPECT_EQ(error, "\"lines.txt\" line 2 is longer than 5 bytes");
  EXPECT_TRUE(lines.HasError());
  EXPECT_FALSE(lines.StoppedAtSizeLimit());

  WriteFile("big.txt", std::string(100, 'a') + "\n" + std::string(100, 'b') + "\n");
  // The file holds 100 + 1 + 100 + 1 = 202 bytes. A size limit of 150 gives no lines, while a
  // limit of 202 reads both, so a file exactly at the limit is accepted.
  CTextFileReader big("big.txt", 1000, 150);
  EXPECT_EQ(ReadAll(big, error), Lines{});  // the first chunk already holds more than 150 bytes
  EXPECT_EQ(error, "\"big.txt\" is larger than 150 bytes");
  EXPECT_TRUE(big.StoppedAtSizeLimit());

  CTextFileReader fits("big.txt", 1000, 202);
  EXPECT_EQ(ReadAll(fits, error).size(), 2u);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(fits.StoppedAtSizeLimit());
}

TEST(TextFileReader, DevicesFoldersAndMissingFiles) {
  CTempDir dir;
  // An endless device costs no more than the line limit.
  CTextFileReader zero("/dev/zero");
  std::string error;
  EXPECT_EQ(ReadAll(zero, error), Lines{});
  // The default line limit named in the error is 1048576 bytes.
  EXPECT_EQ(error, "\"/dev/zero\" line 1 is longer than 1048576 bytes");

  ASSERT_EQ(mkdir("folder", 0755), 0);
  CTextFileReader folder("folder");
  EXPECT_EQ(ReadAll(folder, error), Lines{});
  // The folder's failure is reported by the read rather than the open, through the operating
  // system's error text.
  EXPECT_EQ(error, "\"folder\" cannot be read: Is a directory");

  CTextFileReader missing("missing.txt");
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(ReadAll(missing, error), Lines{});
  EXPECT_EQ(error, "\"missing.txt\" cannot be opened: No such file or directory");

  CTextFileReader unnamed("");
  EXPECT_FALSE(unnamed.IsOpen());
}

}  // namespace
