#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDIHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDIHEADER_H

#include <cstdint>
#include <string>

#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"

namespace vorn {

// SDL_mixer copies a MIDI file into a buffer it keeps, and FluidSynth
// copies that into its player: with the game's own bytes the file is held
// three times while it plays (measured as resident memory after the load:
// two copies more than the game's).
const uint64_t MIDI_FILE_COPIES = 3;
// FluidSynth allocates every event of a MIDI file when the music starts,
// in the audio thread with the mixer locked. Measured as peak memory over
// files of 1 million events: 48 bytes for a channel message, 80 for a
// system exclusive, text or lyric event besides the copy it keeps of its
// data (other meta events it reads and drops).
const uint64_t MIDI_BYTES_PER_EVENT = 80;
// The largest MIDI file: a game's music takes a few MB at most. Held three
// times and its data copied once more, it takes at most 64 MiB.
const uint64_t MIDI_MAX_FILE_BYTES = 16ULL << 20;
// The most events a MIDI file may hold: ordinary pieces hold tens to
// hundreds of thousands. The dearest file that passes, this many events in
// the largest file, text events with the bytes left in a system exclusive
// one, loads and parses in 0.23 s with a peak of 141 MiB, the soundfont's
// 19 MiB among it (SDL_mixer with FluidSynth 2.3.1; 3,355,443 events of
// 72-byte texts took 2.1 s and 1,194 MiB).
const uint64_t MIDI_MAX_EVENTS = 1000000;
static_assert((MIDI_FILE_COPIES + 1) * MIDI_MAX_FILE_BYTES + MIDI_MAX_EVENTS * MIDI_BYTES_PER_EVENT <=
                  SOUND_MAX_DECODED_BYTES,
              "the dearest MIDI file is held to the decoded size of an effect");

// FluidSynth's player sends the events that have fallen due at the start
// of every 64-sample block it renders, and its synthesizer does their work
// for every voice they touch through one queue of voice updates a block:
// what does not fit is dropped with a warning line on standard error, one
// for each update (some 140 note-ons of one key at once fill it). A block
// lasts 8 ms at the lowest device rate (8000 Hz), and the player's clock
// counts whole milliseconds, so events less than this far apart at the
// file's fastest tempo (500,000 microseconds a beat until a tempo event
// sets another) are taken as due at once.
const uint64_t MIDI_INSTANT_MICROSECONDS = 10000;
// Measured in SDL_mixer with FluidSynth 2.3.1 and the shipped soundfont,
// the device at 22050 Hz, each instant 5 ms after the last:
//
// The most note-ons (of a velocity above 0), controller, pressure and pitch
// bend messages for one channel at once. Each updates every voice of its
// channel (or key), up to 256: on a channel of 256 voices, 48 of them at
// each of 400 instants dropped no update and 64 dropped 627,069. 20,000
// note-ons of one key at once drop 5.1 million and hold the audio thread
// 11 s. Note-offs and program changes update little: 20,000 of them at
// once take 6 to 25 ms.
const uint64_t MIDI_MAX_CHANNEL_WORK_AT_ONCE = 32;
// The most note-ons (of a velocity above 0) on all channels at once, each
// starting its voices: with the other limits met at each of 400 instants,
// 128 of them dropped 418 updates and 96 none.
const uint64_t MIDI_MAX_NOTES_AT_ONCE = 96;
// The most universal system exclusive events at once, GM and GM2 System On
// among them, each resetting every channel: 20,000 of them at once with
// 256 voices sounding dropped 10 million updates and held the audio thread
// 22 s; with the other limits met at each of 400 instants, 8 of them
// dropped 510 and 4 none. GS and XG messages cost FluidSynth little:
// 20,000 at once take 10 ms.
const uint64_t MIDI_MAX_UNIVERSAL_SYSEX_AT_ONCE = 4;
// The most events of any kind at once: 20,000 of the cheapest take up to
// 25 ms, these at most 3 ms; a file's first instant, its set-up, holds a
// few hundred.
const uint64_t MIDI_MAX_EVENTS_AT_ONCE = 2048;

// Walks a MIDI file held in bytes as FluidSynth's MIDI file reader walks it
// (SDL_mixer hands MIDI music to FluidSynth, which reads the file when the
// music starts, in the audio thread). Returns why the file must not be
// handed over, or "" when it may.
//
// field                  the reader                           the check
// the file               copied by SDL_mixer and again by     at most MIDI_MAX_FILE_BYTES,
//                        FluidSynth's player, which keep      whatever it holds
//                        both while it plays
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
//                        of a file it then stops reading),    (their data within the file's
//                        with a copy of system exclusive,     size)
//                        text and lyric data
// division, tempo        map ticks to time: every block the   the fastest tempo read, with
// events                 player sends all that have fallen    the division, sets what falls
//                        due                                  due at once
// delta times            sum to each event's tick in its      at once (all tracks merged):
//                        track; all tracks play together      at most MIDI_MAX_EVENTS_AT_ONCE
//                                                             events, of them at most
//                                                             MIDI_MAX_NOTES_AT_ONCE note-
//                                                             ons, MIDI_MAX_CHANNEL_WORK_
//                                                             AT_ONCE of a channel's work
//                                                             and MIDI_MAX_UNIVERSAL_SYSEX_
//                                                             AT_ONCE universal system
//                                                             exclusive events, in a file
//                                                             it plays
//
// Files FluidSynth refuses or stops reading (a failed read, an event it
// does not know) are left to it: it then plays nothing. Reads each byte of
// the file at most twice, and holds a few thousand ticks besides.
std::string CheckMidiHeader(const std::string& bytes, uint64_t maxEvents = MIDI_MAX_EVENTS);

}  // namespace vorn

#endif
