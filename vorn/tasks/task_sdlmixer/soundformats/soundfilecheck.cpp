#include "vorn/tasks/task_sdlmixer/soundformats/soundfilecheck.h"

#include <SDL_mixer.h>

#include "vorn/tasks/task_sdlmixer/soundformats/aiffheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/bytestream.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/midiheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/oggvorbisheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/vocheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/wavheader.h"

namespace vorn {

namespace {

std::string Refused(const std::string& format, const std::string& reason) {
  return reason.empty() ? "" : format + " header refused: " + reason;
}

std::string CheckIff(const std::string& bytes, int rate, CMixerLoader loader) {
  CByteStream in(bytes);
  const bool svx = bytes.size() >= 12 && bytes.compare(8, 4, "8SVX") == 0;
  return Refused(svx ? "8SVX" : "AIFF", CheckAiffHeader(in, rate, loader));
}

}  // namespace

std::string CheckSoundBytes(const std::string& bytes, CMixerDecoder decoder, CMixerLoader loader) {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // No open device: rate 0, and only the header itself is checked.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) rate = 0;
  switch (decoder) {
    case CMixerDecoder::WAV: {
      // SDL_mixer's WAV music reads AIFF too.
      if (LooksLikeAiff(bytes)) return CheckIff(bytes, rate, loader);
      CByteStream in(bytes);
      CWavFormat format;
      std::string refused = CheckWavHeader(in, rate, &format);
      if (refused.empty() && loader == CMixerLoader::EFFECT) refused = CheckWavDecodedSize(format);
      return Refused("WAV", refused);
    }
    case CMixerDecoder::AIFF:
      return CheckIff(bytes, rate, loader);
    case CMixerDecoder::OGG_VORBIS:
      return Refused("Ogg Vorbis", CheckOggVorbisHeader(bytes, rate, loader));
    case CMixerDecoder::FLAC:
      return Refused("FLAC", CheckFlacHeader(bytes, rate, loader == CMixerLoader::MUSIC));
    case CMixerDecoder::VOC:
      return Refused("VOC", CheckVocHeader(bytes, rate));
    case CMixerDecoder::MP3:
      return MP3_REFUSED;
    case CMixerDecoder::MIDI:
      return Refused("MIDI", CheckMidiHeader(bytes));
    case CMixerDecoder::MOD:
    case CMixerDecoder::NONE:
      break;
  }
  return "";
}

}  // namespace vorn
