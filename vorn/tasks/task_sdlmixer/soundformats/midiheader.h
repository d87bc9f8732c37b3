#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDIHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDIHEADER_H

#include <cstdint>
#include <string>

#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"

namespace vorn {

// FluidSynth allocates every event of a MIDI file when the music starts,
// in the audio thread with the mixer locked. Measured as peak memory over
// files of 1 and 4 million events: 48 bytes for a channel message, 80 for
// a text or system exclusive event with the copy of its data (2-byte
// events under a running status take 24 bytes for each byte of the file).
const uint64_t MIDI_BYTES_PER_EVENT = 80;
// The most events a MIDI file may hold: held, as the decoded size of an
// effect is, to SOUND_MAX_DECODED_BYTES (3355443 events).
const uint64_t MIDI_MAX_EVENTS = SOUND_MAX_DECODED_BYTES / MIDI_BYTES_PER_EVENT;

// Walks a MIDI file held in bytes as FluidSynth's MIDI file reader walks it
// (SDL_mixer hands MIDI music to FluidSynth, which reads the file when the
// music starts, in the audio thread). Returns why the file must not be
// handed over, or "" when it may.
//
// field                  the reader                           the check
// MThd: its 8th byte,    reads 14 bytes; refuses another      none (it refuses them itself)
// format, division       length byte than 6, a format byte
//                        (the low one) of 3 to 127 (it
//                        compares it signed: 128 to 255 are
//                        read), SMPTE timing
// number of tracks       its low byte and its high one        -
//                        shifted by 16, each signed: none
//                        below 1; reads at most 129 (the
//                        129th is read whole, then the file
//                        fails: it keeps 128)
// chunk id where a       "MTrk" opens a track; any other      -
// track is read          ASCII id it skips by a length, then
//                        reads the next 4 bytes as a length
//                        again, and again, until one fails
// skipped length         seeks by it as a signed 32-bit       not below 0 where it leaves
//                        number: one below 0 seeks back,      the seek at byte 0 or later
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
//                        system exclusive data read whole;
//                        program change and channel pressure
//                        take one data byte, other channel
//                        messages two
// meta event lengths     stops at an end of track other than  - (the walk stops there too)
//                        0 bytes, a tempo other than 3, an
//                        SMPTE offset other than 5, a time
//                        signature other than 4, a key
//                        signature other than 2
// events                 allocates each one it reads, in      at most maxEvents in all the
//                        every track it reads (also those     tracks it reads
//                        of a file it then stops reading)
//
// Files FluidSynth refuses or stops reading (a failed read, an event it
// does not know) are left to it: it then plays nothing. Reads each byte of
// the file a bounded number of times.
std::string CheckMidiHeader(const std::string& bytes, uint64_t maxEvents = MIDI_MAX_EVENTS);

}  // namespace vorn

#endif
