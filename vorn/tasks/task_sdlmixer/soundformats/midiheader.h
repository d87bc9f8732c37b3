#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDIHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDIHEADER_H

#include <string>

namespace vorn {

// Walks a MIDI file held in bytes as FluidSynth's MIDI file reader walks it
// (SDL_mixer hands MIDI music to FluidSynth, which reads the file when the
// music starts, in the audio thread). Returns why the file must not be
// handed over, or "" when it may.
//
// field                  the reader                           the check
// MThd: its 8th byte,    reads 14 bytes; refuses another      none (it refuses them itself)
// format, division       length byte than 6, formats above
//                        2, SMPTE timing
// number of tracks       reads that many tracks (16 bits)     -
// chunk id where a       "MTrk" opens a track; any other      -
// track is read          ASCII id it skips by a length, then
//                        reads the next 4 bytes as a length
//                        again, and again, until one fails
// skipped length         seeks by it as a signed 32-bit       not below 0 where it leaves
//                        number: one below 0 seeks back,      the seek inside the file
//                        and the reader may go round for
//                        ever (a hang of the audio thread)
// track length           reads events until an end of track   - (walked as it reads them,
//                        or that many bytes, then seeks to    to know where the next
//                        its end; an event that runs past it  chunk is read)
//                        is read whole and the next chunk
//                        read after it
// event lengths          running status (also after meta and  - (as above)
//                        system exclusive events), variable
//                        lengths of up to 4 bytes; meta and
//                        system exclusive data read whole
//
// Files FluidSynth refuses or stops reading (a failed read, an event it
// does not know) are left to it: it then plays nothing. Reads each byte of
// the file a bounded number of times.
std::string CheckMidiHeader(const std::string& bytes);

}  // namespace vorn

#endif
