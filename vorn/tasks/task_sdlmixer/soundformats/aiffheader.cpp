/*
 * Walks an IFF file's chunks from the stream, gathering the format and sound chunk fields into a
 * CIffSound, then judges them in CheckSound against the file's size, the device's rate and, for
 * effects, the converted size. The stream is sought to each chunk header in turn, so only headers
 * and the format chunk are read.
 */
#include "vorn/tasks/task_sdlmixer/soundformats/aiffheader.h"

#include <istream>

#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

// An AIFF sample rate, an 80-bit extended float: SDL_mixer uses its whole
// part, which goes to `whole`.
std::string CheckExtendedRate(const unsigned char* bytes, int deviceRate, uint64_t& whole) {
  // Worked example: 44100 Hz is stored as exponent 16398 and mantissa 0xAC44 shifted to bit 63;
  // power is 15, so whole = mantissa >> 48 = 44100.
  const bool negative = (bytes[0] & 0x80) != 0;
  const int exponent = static_cast<int>(ReadBE(bytes, 2) & 0x7fff);
  const uint64_t mantissa = ReadBE(bytes + 2, 8);
  if (exponent == 0x7fff) return "sample rate is not a finite number";
  // A negative sign with a zero mantissa is a zero, which falls through to CheckRate's refusal of
  // 0 Hz.
  if (negative && mantissa != 0) return "negative sample rate";
  // The value is mantissa x 2^(power - 63).
  const int power = exponent - 16383;
  if (power > 63) return "sample rate of 2^64 Hz or more";
  // A power below 0 means a value under 1 Hz, so whole is 0 and CheckRate refuses it.
  whole = power < 0 ? 0 : mantissa >> (63 - power);
  return CheckRate(whole, deviceRate);
}

// What the format and sound chunks say.
struct CIffSound {
  bool aiff = true;
  uint64_t channels = 1;
  uint64_t frames = 0;
  uint64_t bits = 8;
  unsigned char rate[10] = {0};  // AIFF
  uint64_t svxRate = 0;          // 8SVX
  uint64_t start = 0;            // where the sound data begins
  uint64_t bodyLength = 0;       // 8SVX
};

std::string CheckSound(const CIffSound& sound, uint64_t size, int deviceRate, CMixerLoader loader) {
  // The bytes from the sound data's start to the end of the file, or 0 when the start lies past
  // the end.
  const uint64_t left = sound.start <= size ? size - sound.start : 0;
  const bool effect = loader == CMixerLoader::EFFECT;
  if (!sound.aiff) {
    const std::string refused = CheckRate(sound.svxRate, deviceRate);
    if (!refused.empty()) return refused;
    if (sound.bodyLength > left) {
      return ChunkPastEnd(reinterpret_cast<const unsigned char*>("BODY"), sound.bodyLength, left);
    }
    // 8-bit mono, a sample a byte.
    return effect ? CheckDecodedSize(sound.bodyLength, SOUND_S8, 1, sound.svxRate) : "";
  }
  std::string refused = CheckChannels(sound.channels);
  if (!refused.empty()) return refused;
  if (sound.bits != 8 && sound.bits != 16) return NumberText(sound.bits) + " bits per sample, 8 or 16 are played";
  uint64_t rate = 0;
  refused = CheckExtendedRate(sound.rate, deviceRate, rate);
  if (!refused.empty()) return refused;
  // At most 2^16 x 2^32 x 2: no overflow.
  const uint64_t bytes = sound.frames * sound.channels * (sound.bits / 8);
  if (bytes > left) {
    return "sound data of " + NumberText(sound.frames) + " frames (" + NumberText(bytes) +
           " bytes) runs past the end of the file (" + NumberText(left) + " bytes left)";
  }
  // Music is not decoded whole, so only effects are held to the decoded size limit.
  if (!effect) return "";
  return CheckDecodedSize(sound.frames, sound.bits == 8 ? SOUND_S8 : SOUND_S16MSB, sound.channels, rate);
}

}  // namespace

bool LooksLikeAiff(const std::string& firstBytes) { return firstBytes.compare(0, 4, "FORM") == 0; }

std::string CheckAiffHeader(std::istream& in, int deviceRate, CMixerLoader loader) {
  uint64_t size = 0;
  if (!StreamSize(in, size)) return "the file's size cannot be told";
  unsigned char form[12];
  if (!ReadBytes(in, form, 12) || ChunkId(form) != "FORM") return "not a complete FORM header";
  if (ChunkId(form + 4) == "FFIA") return "FORM size \"FFIA\", which SDL_mixer takes for the type";
  CIffSound sound;
  sound.aiff = ChunkId(form + 8) == "AIFF";
  // 8SVX counts only for the effect loader; any other FORM type, or 8SVX for music, returns "" and
  // is left to SDL_mixer.
  const bool svx = ChunkId(form + 8) == "8SVX" && loader == CMixerLoader::EFFECT;
  if (!sound.aiff && !svx) return "";
  const std::string formatId = sound.aiff ? "COMM" : "VHDR";
  const std::string soundId = sound.aiff ? "SSND" : "BODY";
  const uint64_t formatSize = sound.aiff ? 18 : 14;

  bool haveFormat = false;
  bool haveSound = false;
  for (uint64_t at = 12; !(haveFormat && haveSound);) {
    // Names the chunk still lacking: the format chunk until it is seen, then the sound chunk.
    const std::string missing = "no " + (haveFormat ? soundId : formatId) + " chunk";
    unsigned char header[8];
    // The at > size test comes first so that size - at cannot wrap.
    if (at > size || size - at < 8 || !ReadBytes(in, header, 8)) return missing;
    const std::string id = ChunkId(header);
    uint64_t length = ReadBE(header + 4, 4);
    // Bytes after this chunk's 8-byte header; every read inside the chunk is held to it.
    const uint64_t left = size - at - 8;
    if (length == 0) return missing + " before the chunk " + ChunkName(header) + " of 0 bytes";
    if (id == formatId) {
      if (length < formatSize) {
        return formatId + " chunk of " + NumberText(length) + " bytes, " + NumberText(formatSize) + " needed";
      }
      unsigned char bytes[18];
      // bytes holds the larger format chunk, 18 bytes; an 8SVX reads 14.
      if (left < formatSize || !ReadBytes(in, bytes, static_cast<std::streamsize>(formatSize))) {
        return ChunkPastEnd(header, length, left);
      }
      if (sound.aiff) {
        sound.channels = ReadBE(bytes, 2);
        sound.frames = ReadBE(bytes + 2, 4);
        sound.bits = ReadBE(bytes + 6, 2);
        for (int i = 0; i < 10; ++i) sound.rate[i] = bytes[8 + i];
      } else {
        sound.svxRate = ReadBE(bytes + 12, 2);
      }
      haveFormat = true;
    } else if (id == soundId) {
      if (sound.aiff) {
        unsigned char offset[4];
        if (left < 8 || !ReadBytes(in, offset, 4)) return ChunkPastEnd(header, length, left);
        // The SSND chunk holds a 4-byte offset and a 4-byte block size before its data, hence at +
        // 16 plus the offset; left < 8 makes both fields lie inside the file.
        sound.start = at + 16 + ReadBE(offset, 4);
      } else {
        sound.start = at + 8;
        sound.bodyLength = length;
      }
      haveSound = true;
    }
    // The chunk that completes the pair need not fit the file as a whole: CheckSound checks the
    // data itself against the file's end.
    if (haveFormat && haveSound) break;
    if (length > left) return ChunkPastEnd(header, length, left);
    // The effect loader steps over a pad byte after an odd length; music does not, so it would
    // land one byte short of the next chunk.
    if (length % 2 != 0) {
      if (loader == CMixerLoader::MUSIC) {
        return "odd-sized chunk " + ChunkName(header) + " (" + NumberText(length) +
               " bytes) before the sound data: music reads no pad byte";
      }
      ++length;
    }
    at += 8 + length;
    // A seek is needed because the format chunk's body is read only in part and other chunks not
    // at all.
    in.seekg(static_cast<std::streamoff>(at), std::ios::beg);
  }
  return CheckSound(sound, size, deviceRate, loader);
}

}  // namespace vorn
