#include "vorn/gfx/font/cogffontloader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "vorn/gfx/cfont.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/ipixel.h"
#include "vorn/gfx/picturelimits.h"
#include "vorn/io/cpath.h"
#include "vorn/platform/crt.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/logger/logexcerpt.h"
#include "vorn/utils/string/ctextfilereader.h"
#include "vorn/utils/string/string.h"

namespace vorn {

namespace {

// Stream extraction; a piece that does not start with a number reads as 0.
int ReadInt(const std::string& text) {
  int value = 0;
  ParseText(text, value);
  return value;
}

int ClampChannel(float value) {
  int v = static_cast<int>(value);
  return std::max(0, std::min(255, v));
}

// Multiplies the colour channels by the tint factors, keeping alpha. The
// result is stored as it is, not blended onto the old pixel.
void TintSheet(IPixel* sheet, const float factors[3]) {
  for (int y = 0; y < sheet->GetHeight(); ++y) {
    for (int x = 0; x < sheet->GetWidth(); ++x) {
      CColor c = sheet->GetPixel(x, y);
      CColor tinted(static_cast<types::uint8>(ClampChannel((c.r / 255.0f) * factors[0] * 255.0f)),
                    static_cast<types::uint8>(ClampChannel((c.g / 255.0f) * factors[1] * 255.0f)),
                    static_cast<types::uint8>(ClampChannel((c.b / 255.0f) * factors[2] * 255.0f)), c.a);
      sheet->StorePixel(x, y, tinted);
    }
  }
}

// Font files that failed to load, by absolute name, each with a digest of
// what it gave then. Score popups load their font anew every time: a file
// that keeps failing the same way is reported once, not on every load.
std::map<std::string, std::size_t>& FailedFonts() {
  // Never destroyed: fonts may still be loaded while the program shuts down.
  static std::map<std::string, std::size_t>* failed = new std::map<std::string, std::size_t>;
  return *failed;
}

bool IsKnownFailure(const std::string& key, std::size_t digest) {
  std::map<std::string, std::size_t>::const_iterator i = FailedFonts().find(key);
  return i != FailedFonts().end() && i->second == digest;
}

void RememberFailure(const std::string& key, std::size_t digest) { FailedFonts()[key] = digest; }

void ForgetFailure(const std::string& key) { FailedFonts().erase(key); }

}  // namespace

bool COgfFontLoader::ParseLine(const std::string& line, const std::string& fileName, COgfDescription& out,
                               std::string& error) {
  std::ostringstream message;
  const std::vector<std::string> pieces = Split(";", line);
  if (pieces.empty() || pieces[0] != "OGF") {
    error = fileName + " is probably not a ogf file";
    return false;
  }
  // Magic, six numbers and the character order at least; the widths and the
  // picture are checked once the order is known.
  if (pieces.size() < 8) {
    message << fileName << " Error, the ogf description has " << pieces.size()
            << " fields, fewer than the 8 it needs up to the character order";
    error = message.str();
    return false;
  }
  COgfDescription d;
  d.columns = ReadInt(pieces[1]);
  d.rows = ReadInt(pieces[2]);
  d.cellWidth = ReadInt(pieces[3]);
  d.cellHeight = ReadInt(pieces[4]);
  d.charCount = ReadInt(pieces[5]);
  // The sheet (columns * cell width by rows * cell height) is scaled to
  // that size, so it is held to the picture limits.
  if (d.columns <= 0 || d.rows <= 0 || d.cellWidth <= 0 || d.cellHeight <= 0 ||
      !IsPictureSizeAllowed(static_cast<long long>(d.columns) * d.cellWidth,
                            static_cast<long long>(d.rows) * d.cellHeight)) {
    message << fileName << " Error, the glyph grid (" << d.columns << " x " << d.rows << " cells of "
            << d.cellWidth << " x " << d.cellHeight << ") is not usable";
    error = message.str();
    return false;
  }
  if (pieces[6].size() < 3) {
    message << fileName << " Error, the tint (" << LogExcerpt(pieces[6]) << ") needs three digits";
    error = message.str();
    return false;
  }
  for (int i = 0; i < 3; ++i) d.tint[i] = pieces[6][i] - '0';

  // The order may itself contain ";": rebuild it from the pieces.
  size_t next = 7;
  d.order = pieces[next];
  while (static_cast<long long>(d.order.size()) < d.charCount && next + 1 < pieces.size()) {
    ++next;
    d.order += ";" + pieces[next];
  }
  if (static_cast<long long>(d.order.size()) != d.charCount) {
    message << fileName << "Error, the char count (" << d.charCount << ") and numbers of charachters ("
            << d.order.size() << ") don't match";
    error = message.str();
    return false;
  }
  if (next + 2 >= pieces.size()) {
    message << fileName << " Error, the ogf description has " << pieces.size()
            << " fields, the character widths or the picture are missing";
    error = message.str();
    return false;
  }
  d.widths = pieces[next + 1];
  d.picture = pieces[next + 2];
  if (static_cast<long long>(d.widths.size()) != 2LL * d.charCount) {
    message << fileName << " Error, the number of character width's ( " << d.widths.size()
            << ") doesn't match the number of characters (" << d.charCount << ") times two";
    error = message.str();
    return false;
  }
  out = d;
  return true;
}

void COgfFontLoader::Load(CFont* font, const std::string& fileName) {
  if (font == nullptr) return;
  font->SetFileName(fileName);

  // What the file gave: its description line, or why there is none.
  std::string line;
  std::string readError;
  {
    CTextFileReader in(fileName);
    if (!in.ReadLine(line)) line.clear();
    if (in.IsOpen() && in.HasError()) readError = in.GetError();
  }
  const std::string key = MakeAbsolutePath(fileName, platform::CurrentDirectory());
  const std::size_t digest = std::hash<std::string>()(readError.empty() ? "line " + line : "error " + readError);
  if (IsKnownFailure(key, digest)) return;

  if (!readError.empty()) {
    RememberFailure(key, digest);
    GetLogger()->Error() << "COgfFontLoader::Load - " << readError << std::endl;
    return;
  }
  if (line.empty()) {
    RememberFailure(key, digest);
    *GetLogger() << "Could not open ogf file: " << fileName << " for loading" << std::endl;
    return;
  }

  COgfDescription d;
  std::string error;
  if (!ParseLine(line, fileName, d, error)) {
    RememberFailure(key, digest);
    *GetLogger() << error << std::endl;
    return;
  }

  PixelPtr sheet(Gfx::LoadImage(d.picture, COLOR_KEY));
  if (sheet->IsEmpty()) {
    RememberFailure(key, digest);
    GetLogger()->Warning() << "Could not load image" << d.picture << std::endl;
    return;
  }
  const int sheetWidth = d.columns * d.cellWidth;
  const int sheetHeight = d.rows * d.cellHeight;
  if (sheet->GetWidth() != sheetWidth || sheet->GetHeight() != sheetHeight) {
    sheet.reset(sheet->CreateScaled(sheetWidth, sheetHeight));
    if (sheet == nullptr || sheet->IsEmpty()) {
      RememberFailure(key, digest);
      GetLogger()->Error() << fileName << " Error, the glyph sheet could not be scaled to " << sheetWidth << " x "
                           << sheetHeight << std::endl;
      return;
    }
  }

  const int sx = sheet->GetWidth() / d.columns;
  const int sy = sheet->GetHeight() / d.rows;
  int x = 0, y = 0;
  for (size_t k = 0; 2 * k + 1 < d.widths.size() && k < d.order.size(); ++k) {
    int w = ReadInt(d.widths.substr(2 * k, 2));
    unsigned char c = static_cast<unsigned char>(d.order[k]);
    font->SetCharRect(c, CRect(x, y, static_cast<int>(w / 64.0 * sx), d.cellHeight));
    x += sx;
    if ((k + 1) % static_cast<size_t>(d.columns) == 0) {
      x = 0;
      y += sy;
    }
  }

  if (d.tint[0] != 8 || d.tint[1] != 8 || d.tint[2] != 8) {
    const float factors[3] = {d.tint[0] / 8.0f, d.tint[1] / 8.0f, d.tint[2] / 8.0f};
    *GetLogger() << "Red: " << factors[0] << "Green: " << factors[1] << "Blue: " << factors[2] << std::endl;
    TintSheet(sheet.get(), factors);
  }

  ForgetFailure(key);
  font->SetImage(sheet.release());
  font->SetSpacing(0);
  font->SetLineHeight(d.cellHeight);
  font->SetSpaceWidth(font->GetCharRect(' ').w);
}

}  // namespace vorn
