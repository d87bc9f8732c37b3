#ifndef VORN_UTILS_LOGGER_CLIBRARYLOG_H
#define VORN_UTILS_LOGGER_CLIBRARYLOG_H

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace vorn {

// The most bytes of one message kept: FluidSynth formats each message into
// a buffer of 1024 bytes, so its longest message (1023) is kept whole;
// libtiff's are formatted into one of the same size.
const std::size_t LIBRARY_LOG_TEXT = 1023;
// How many times one message is logged before its repeats are only
// counted. 300 note-ons of one key at one instant make FluidSynth warn
// "Ringbuffer full" about 40,000 times, and 8,000 one-row JPEG strips cut
// short make libtiff warn "Premature end of JPEG file" 8,000 times; 5 show
// the text and that it repeats, and one line gives the count of the rest.
const std::size_t LIBRARY_LOG_REPEATS = 5;
// How many of the latest different messages are remembered with their
// counts. FluidSynth's flood cycles through 3 (the ringbuffer warning,
// "Polyphony exceeded" and "Failed to allocate a synthesis process" with
// its channel and key); 16 leave room for a flood on several channels or
// keys.
const std::size_t LIBRARY_LOG_RECENT = 16;
// The most lines waiting between two flushes (the audio task flushes every
// update, a picture load once at its end): 64 KiB of text at most. Starting
// MIDI music logs 4 debug lines with Debian's FluidSynth 2.3; what
// overflows is a flood, counted instead.
const std::size_t LIBRARY_LOG_PENDING = 64;

// A library's messages on their way to the engine's log, which has no lock
// and belongs to the main thread. Post may be called from any thread
// (FluidSynth logs from the audio callback while music plays): it compares
// the text with the remembered ones and copies it into a fixed slot under
// a mutex, nothing more, and never allocates. Flush and Conclude, on the
// main thread, write what waits to the logger, one line each, the prefix
// first, with backslashes and bytes that are not printable ASCII escaped (a
// line end in a message starts no line of its own). A message cut at
// LIBRARY_LOG_TEXT bytes ends in "...".
//
// Each message (text and level) is logged LIBRARY_LOG_REPEATS times;
// further ones are counted while it stays among the LIBRARY_LOG_RECENT
// latest different messages. When it drops out of them, or at a
// conclusion, one line says "repeated N more times:" with the text. At most
// LIBRARY_LOG_PENDING lines wait; the messages past them are counted, and
// the flush says how many were dropped in one warning after the lines that
// waited.
//
// Between two conclusions at most `budget` lines are logged, those of
// messages, counts and drops alike; the messages past them are counted,
// and the conclusion says how many in one warning after the counts of the
// remembered messages (that line is not charged). Memory is fixed: some
// 80 KiB a store.
class CLibraryLog {
 public:
  // prefix (e.g. "FluidSynth: ") and budgetScope (what the budget is for,
  // e.g. "since the music started") are kept, not copied.
  CLibraryLog(const char* prefix, std::size_t budget, const char* budgetScope);

  // A message at a logger level (CLogger::LEVEL_DEBUG to LEVEL_ERROR); a
  // null message counts as empty.
  void Post(int level, const char* message);
  // Writes out what waits. At an exit it concludes first, and when it
  // writes anything it first ends the line that is open, if one is: the
  // task factory's stop line, when a task is stopped. No other flush
  // begins with a line end.
  void Flush(bool atExit);
  // Concludes and writes out what waits.
  void Conclude();
  // Concludes, and leaves the lines to the next flush: the counts of the
  // remembered messages and of those past the budget wait as lines, the
  // messages are forgotten, so that each starts afresh, and the budget is
  // whole again. From any thread; writes nothing itself.
  void ConcludeAtNextFlush();

 private:
  CLibraryLog(const CLibraryLog&) = delete;
  CLibraryLog& operator=(const CLibraryLog&) = delete;

  struct CText {
    int level;
    bool cut;
    std::size_t length;
    char text[LIBRARY_LOG_TEXT];
  };
  struct CLine {
    CText message;
    // 0 for the message itself; otherwise the line counts this many repeats
    // of it, or, when pastBudget is set, the messages past the budget.
    std::uint64_t repeats;
    bool pastBudget;
  };
  struct CRecent {
    CText message;
    std::size_t logged;
    std::uint64_t counted;
    // The post that last met it; 0 for a free slot.
    std::uint64_t lastPost;
  };

  void Write(bool conclude, bool lineEnd);
  // Under the mutex, all four.
  void EndBudget();
  void Push(const CText& message, std::uint64_t repeats);
  // Writes its count, if any, and frees the slot.
  void Forget(CRecent& recent);
  CRecent& Remember(const CText& message);

  const char* const myPrefix;
  const std::size_t myBudget;
  const char* const myBudgetScope;
  std::mutex myMutex;
  CLine myPending[LIBRARY_LOG_PENDING];
  std::size_t myPendingCount;
  std::uint64_t myDropped;
  std::size_t myBudgetLeft;
  std::uint64_t myPastBudget;
  CRecent myRecent[LIBRARY_LOG_RECENT];
  std::uint64_t myPosts;
};

}  // namespace vorn

#endif
