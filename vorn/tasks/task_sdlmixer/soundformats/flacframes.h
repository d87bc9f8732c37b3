#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_FLACFRAMES_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_FLACFRAMES_H

#include <cstdint>
#include <string>

namespace vorn {

// libFLAC's work on a file, in bytes read, and gone over again for each
// frame that fails after its header (from the end of the frame before, or
// the search before, to where it fails), is held to FLAC_MAX_READ_FACTOR
// times the file plus FLAC_READ_ALLOWANCE. A frame header whose frame
// then fails has libFLAC read on to what that header asks for, and then
// search again from just past its sync code, so false frame starts cost
// the rest of the file each; a legal file is read once (music's seek to
// sample 0 reads up to 8 KiB again), and a damaged frame costs up to twice
// itself and 8 KiB more (when libFLAC seeks back to it).
const uint64_t FLAC_MAX_READ_FACTOR = 1;
const uint64_t FLAC_READ_ALLOWANCE = 65536;

// The samples (of all channels) libFLAC's full decode may write as the
// check walks music, for each byte of the file, and beyond that; frames of
// CONSTANT subframes, silence, are read by the check without them
// (flacconstantframe.h). A subframe coded as a real encoder codes it takes
// a bit a sample at the least, so a stereo frame with one channel silent
// holds at most 16 samples a byte; frames of more (partitions of no bits,
// which libFLAC's encoder never writes, or damaged frames before silence)
// are refused. A frame that fails past its header counts all its samples,
// which libFLAC may have decoded before it failed. Music at the limit costs the check about as much a byte as
// five legal files (bench/flacframes_bench.cpp); the allowance covers a
// short file's first frames.
const uint64_t FLAC_MUSIC_SAMPLES_PER_BYTE = 32;
const uint64_t FLAC_MUSIC_SAMPLE_ALLOWANCE = uint64_t{1} << 20;

// Decodes a FLAC file held in bytes with libFLAC's own stream decoder,
// driven as SDL_mixer's effect loader and music player drive it (the same
// callbacks over the same bytes, one frame a call), and checks what each
// call hands their write callbacks. Effects are decoded front to back, as
// the effect loader does; music from where libFLAC's seek to sample 0
// reads, as the music player starts it every time (flacseek.h). So the
// frames are the ones libFLAC finds, numbered as it numbers them, after it
// has stepped over what it cannot decode. Returns why the file must not be
// handed over, or "" when it may; a file libFLAC cannot read is left to
// SDL_mixer, which refuses it.
//
//   field                   what the decoder does with it        check
//   STREAMINFO total        effect: allocates total x channels   effect: above 0 (flacheader.h),
//   samples                 x bits / 8 bytes (in 32 bits) at a   decoded size within
//                           frame numbered 0, writes every       SOUND_MAX_DECODED_BYTES
//                           frame into it and plays all of it;   (CheckDecodedSize, 16-bit
//                           both hold it in 64 bits              stereo at STREAMINFO's rate),
//                                                                and equal to the samples the
//                                                                frames hold
//   frame sample number     effect: allocates at 0 only, and     effect: first frame at 0, no
//   (or frame number x      starts anew (keeping the old) at     later one at 0
//   STREAMINFO block size)  every 0                              music: the first frame the
//                           music: a seek to 0 that meets        seek meets at 0
//                           another first fails, and the player
//                           plays on from where it stopped
//                           libFLAC: fills a gap after the last  music: no gap, so one frame a
//                           frame's end with silence, in the     call; effect: the silence
//                           same call; music keeps one frame's   counts into the total
//                           spill-over and writes past it
//   frame block size        both write that many samples; music  effect: counted into the
//                           spills what its 8192-byte buffer     total; music: none (the
//                           cannot take into a second one, and   move is down, which
//                           moves that down within itself past   glibc's memcpy copies
//                           16384 bytes with an overlapping      right)
//                           memcpy
//   frame channels          both read two channels of each       equal to STREAMINFO's
//   frame bits              libFLAC decodes by them; both cut    equal to STREAMINFO's
//                           each sample to 16 bits
//   frame rate              not read: STREAMINFO's is played, so equal to STREAMINFO's
//                           such frames would play at another
//                           speed
//   frame CRCs              a frame that fails is searched past, work within FLAC_MAX_READ_FACTOR
//                           from just after its sync code
//   frame block size and    music: the player decodes a frame a  music: the samples libFLAC
//   subframe codings        call as it plays; the check's cost   decodes within
//                           is what libFLAC decodes              FLAC_MUSIC_SAMPLES_PER_BYTE
//   STREAMINFO min/max      libFLAC numbers frames of a fixed    through the frame numbers
//   block size              block size by them                   above
//   SEEKTABLE points        music: the seek to 0 reads from the  music: the frames from there,
//                           point at sample 0 (flacseek.h),      as above; a bound the seek
//                           bounded by the next                  fails at is refused
//   STREAMINFO frame sizes, not read for a seek to 0; MD5 is     none: any value plays
//   MD5, other metadata     not checked; other blocks are
//   blocks                  stepped over by length
//
// An effect costs a whole decode, as each call is a whole frame (its
// loader decodes it whole too): about 200 ms for five minutes of 44.1 kHz
// stereo on one core (bench/flacframes_bench.cpp). Music costs what libFLAC
// decodes of it, held to FLAC_MUSIC_SAMPLES_PER_BYTE: a frame all of whose
// subframes are CONSTANT (silence) is read by the check, and libFLAC only
// steps over it (its skip reads what its full decode reads, less the
// samples), so its cost follows the file's bytes. libFLAC is flushed before
// it decodes again after such frames, so it fills no gap after frames it
// did not write; the check finds those gaps (after a frame of 16 samples or
// more, as libFLAC fills them). Skipping other frames would miss the ones
// that fail only when decoded, which libFLAC then drops and fills.
// Stops at the first refusal; a walk of more calls than the file has
// bytes, which no file needs, is refused.
std::string CheckFlacFrames(const std::string& bytes, bool effect);

// Music checked as CheckFlacFrames checks it, but with every frame decoded
// by libFLAC and no limit on its samples: what the walk of CONSTANT frames
// keeps to (tests and benchmarks compare the two).
std::string CheckFlacMusicDecodingEverySample(const std::string& bytes);

}  // namespace vorn

#endif
