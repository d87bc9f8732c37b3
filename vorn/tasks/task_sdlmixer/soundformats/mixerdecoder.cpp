#include "vorn/tasks/task_sdlmixer/soundformats/mixerdecoder.h"

#include <cctype>

namespace vorn {

namespace {

bool StartsWith(const std::string& bytes, const char* id, size_t at = 0) {
  const std::string text(id);
  return bytes.size() >= at + text.size() && bytes.compare(at, text.size(), text) == 0;
}

std::string UpperExtension(const std::string& fileName) {
  const std::string::size_type dot = fileName.rfind('.');
  if (dot == std::string::npos) return "";
  std::string extension = fileName.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension;
}

CMixerDecoder ByExtension(const std::string& fileName) {
  const std::string extension = UpperExtension(fileName);
  if (extension == "WAV") return CMixerDecoder::WAV;
  if (extension == "MID" || extension == "MIDI" || extension == "KAR") return CMixerDecoder::MIDI;
  if (extension == "OGG") return CMixerDecoder::OGG_VORBIS;
  if (extension == "FLAC") return CMixerDecoder::FLAC;
  if (extension == "MPG" || extension == "MPEG" || extension == "MP3" || extension == "MAD") {
    return CMixerDecoder::MP3;
  }
  return CMixerDecoder::NONE;
}

// An MPEG audio frame header as SDL_mixer tells one: the sync bits, a
// bit rate other than 0 and 15, a sample rate other than 3 and a layer.
bool LooksLikeMpegFrame(const std::string& bytes) {
  const unsigned char b1 = static_cast<unsigned char>(bytes[1]);
  const unsigned char b2 = static_cast<unsigned char>(bytes[2]);
  return static_cast<unsigned char>(bytes[0]) == 0xff && (b1 & 0xf0) == 0xf0 && (b2 & 0xf0) != 0x00 &&
         (b2 & 0xf0) != 0xf0 && (b2 & 0x0c) != 0x0c && (b1 & 0x06) != 0x00;
}

CMixerDecoder MusicByBytes(const std::string& bytes) {
  if (bytes.size() < 12) return CMixerDecoder::NONE;
  if ((StartsWith(bytes, "RIFF") && StartsWith(bytes, "WAVE", 8)) || StartsWith(bytes, "FORM")) {
    return CMixerDecoder::WAV;
  }
  if (StartsWith(bytes, "OggS")) return CMixerDecoder::OGG_VORBIS;
  if (StartsWith(bytes, "fLaC")) return CMixerDecoder::FLAC;
  if (StartsWith(bytes, "MThd")) return CMixerDecoder::MIDI;
  if (StartsWith(bytes, "ID3") || LooksLikeMpegFrame(bytes)) return CMixerDecoder::MP3;
  return CMixerDecoder::MOD;
}

CMixerDecoder EffectByBytes(const std::string& bytes) {
  if (StartsWith(bytes, "RIFF") || StartsWith(bytes, "WAVE")) return CMixerDecoder::WAV;
  if (StartsWith(bytes, "FORM")) return CMixerDecoder::AIFF;
  if (StartsWith(bytes, "OggS")) return CMixerDecoder::OGG_VORBIS;
  if (StartsWith(bytes, "fLaC")) return CMixerDecoder::FLAC;
  if (StartsWith(bytes, "Crea")) return CMixerDecoder::VOC;
  return CMixerDecoder::NONE;
}

}  // namespace

CMixerDecoder PickDecoder(const std::string& fileName, const std::string& bytes, CMixerLoader loader) {
  if (loader == CMixerLoader::EFFECT) return EffectByBytes(bytes);
  const CMixerDecoder named = ByExtension(fileName);
  return named != CMixerDecoder::NONE ? named : MusicByBytes(bytes);
}

}  // namespace vorn
