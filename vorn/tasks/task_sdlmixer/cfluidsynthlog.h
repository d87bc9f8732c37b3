#ifndef VORN_TASKS_TASK_SDLMIXER_CFLUIDSYNTHLOG_H
#define VORN_TASKS_TASK_SDLMIXER_CFLUIDSYNTHLOG_H

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace vorn {

// The most bytes of one message kept: FluidSynth formats each message into
// a buffer of 1024 bytes, so its longest message (1023) is kept whole.
const std::size_t FLUIDSYNTH_LOG_TEXT = 1023;
// How many times one message is logged before its repeats are only
// counted. 300 note-ons of one key at one instant make FluidSynth warn
// "Ringbuffer full" about 40,000 times; 5 show the text and that it
// repeats, and one line gives the count of the rest.
const std::size_t FLUIDSYNTH_LOG_REPEATS = 5;
// How many of the latest different messages are remembered with their
// counts. That flood cycles through 3 (the ringbuffer warning, "Polyphony
// exceeded" and "Failed to allocate a synthesis process" with its channel
// and key); 16 leave room for a flood on several channels or keys.
const std::size_t FLUIDSYNTH_LOG_RECENT = 16;
// The most lines waiting between two flushes (the audio task flushes every
// update): 64 KiB of text at most. Loading MIDI music logs 4 debug lines
// with Debian's FluidSynth 2.3; what overflows is a flood, counted instead.
const std::size_t FLUIDSYNTH_LOG_PENDING = 64;

// FluidSynth's messages on their way to the engine's log, which has no
// lock and belongs to the main thread. Post may be called from any thread
// (FluidSynth logs from the audio callback while music plays): it compares
// the text with the remembered ones and copies it into a fixed slot under
// a mutex, nothing more, and never allocates. Flush, on the main thread,
// writes what waits to the logger, one line each, "FluidSynth: " first,
// with backslashes and bytes that are not printable ASCII escaped (a line
// end in a message starts no line of its own). A message cut at
// FLUIDSYNTH_LOG_TEXT bytes ends in "...".
//
// Each message (text and level) is logged FLUIDSYNTH_LOG_REPEATS times;
// further ones are counted while it stays among the FLUIDSYNTH_LOG_RECENT
// latest different messages. When it drops out of them, or at the flush
// of an exit, one line says "repeated N more times:" with the text. At
// most FLUIDSYNTH_LOG_PENDING lines wait; the messages past them are
// counted, and the flush says how many were dropped in one warning after
// the lines that waited.
class CFluidSynthLog {
 public:
  CFluidSynthLog();

  // A message at a logger level (CLogger::LEVEL_DEBUG to LEVEL_ERROR); a
  // null message counts as empty.
  void Post(int level, const char* message);
  // Writes out what waits. At an exit it also writes the counts of the
  // remembered messages and forgets them, so that each starts afresh, and
  // it begins with a line end when it writes anything: the task factory's
  // stop line is still open then.
  void Flush(bool atExit);

 private:
  CFluidSynthLog(const CFluidSynthLog&) = delete;
  CFluidSynthLog& operator=(const CFluidSynthLog&) = delete;

  struct CText {
    int level;
    bool cut;
    std::size_t length;
    char text[FLUIDSYNTH_LOG_TEXT];
  };
  struct CLine {
    CText message;
    // 0 for the message itself; otherwise the line counts this many repeats.
    std::uint64_t repeats;
  };
  struct CRecent {
    CText message;
    std::size_t logged;
    std::uint64_t counted;
    // The post that last met it; 0 for a free slot.
    std::uint64_t lastPost;
  };

  // Under the mutex, all three.
  void Push(const CText& message, std::uint64_t repeats);
  // Writes its count, if any, and frees the slot.
  void Forget(CRecent& recent);
  CRecent& Remember(const CText& message);

  std::mutex myMutex;
  CLine myPending[FLUIDSYNTH_LOG_PENDING];
  std::size_t myPendingCount;
  std::uint64_t myDropped;
  CRecent myRecent[FLUIDSYNTH_LOG_RECENT];
  std::uint64_t myPosts;
};

}  // namespace vorn

#endif
