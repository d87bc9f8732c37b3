/*
 * Collects messages that a library posts from any thread into fixed arrays under one mutex, and
 * writes them to the engine's logger later. Post cuts the text, finds or takes a slot among the
 * recent messages, and either queues a line through Push or only counts the repeat. Push charges
 * the budget and the pending array, and counts what fits in neither. EndBudget pushes the repeat
 * counts of the remembered messages in the order they were last met, then adds one past-budget
 * line. Write copies the pending lines out under the lock and formats them after releasing it.
 */
#include "vorn/utils/logger/clibrarylog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/logger/logexcerpt.h"

namespace vorn {

namespace {

// A pending line copied out of the fixed array, so that it can be formatted after the mutex is
// released.
struct CCopied {
  int level;
  std::uint64_t repeats;
  bool pastBudget;
  std::string text;
};

// Picks the level through the logger's level setters. Any other level, LEVEL_NORMAL included,
// writes at the level the logger holds, which falls back to normal after each line.
CLogger& AtLevel(CLogger* log, int level) {
  switch (level) {
    case CLogger::LEVEL_DEBUG:
      return log->Debug();
    case CLogger::LEVEL_WARNING:
      return log->Warning();
    case CLogger::LEVEL_ERROR:
      return log->Error();
    default:
      return *log;
  }
}

}  // namespace

CLibraryLog::CLibraryLog(const char* prefix, std::size_t budget, const char* budgetScope)
    : myPrefix(prefix),
      myBudget(budget),
      myBudgetScope(budgetScope),
      myPendingCount(0),
      myDropped(0),
      myBudgetLeft(budget),
      myPastBudget(0),
      myPosts(0) {
  // A lastPost of 0 marks a free slot. myPosts is incremented before use, so no real post gets 0.
  for (CRecent& recent : myRecent) recent.lastPost = 0;
}

void CLibraryLog::Post(int level, const char* message) {
  if (message == nullptr) message = "";
  CText text;
  text.level = level;
  // strnlen reads at most one byte past the limit, which is enough to tell a cut text from a whole
  // one. A 2000-byte message gives 1024, so cut is set and 1023 bytes are kept.
  text.length = strnlen(message, LIBRARY_LOG_TEXT + 1);
  text.cut = text.length > LIBRARY_LOG_TEXT;
  if (text.cut) text.length = LIBRARY_LOG_TEXT;
  std::memcpy(text.text, message, text.length);

  // The text was copied before locking, so the lock covers only the slot search and the queue.
  std::lock_guard<std::mutex> lock(myMutex);
  CRecent& recent = Remember(text);
  recent.lastPost = ++myPosts;
  // The first LIBRARY_LOG_REPEATS posts of a message are queued as themselves. From the sixth on
  // only the counter grows, and it is written when the slot is forgotten.
  if (recent.logged < LIBRARY_LOG_REPEATS) {
    ++recent.logged;
    Push(text, 0);
  } else {
    ++recent.counted;
  }
}

// A match needs the same level, cut flag, length and bytes. Without a match, the least recently
// met slot is reused; a free slot, with lastPost 0, is picked before any used one.
CLibraryLog::CRecent& CLibraryLog::Remember(const CText& message) {
  CRecent* oldest = &myRecent[0];
  for (CRecent& recent : myRecent) {
    const CText& known = recent.message;
    if (recent.lastPost != 0 && known.level == message.level && known.cut == message.cut &&
        known.length == message.length && std::memcmp(known.text, message.text, message.length) == 0) {
      return recent;
    }
    if (recent.lastPost < oldest->lastPost) oldest = &recent;
  }
  // The evicted message's count is pushed before its text is overwritten, because the count line
  // quotes that text.
  Forget(*oldest);
  oldest->message.level = message.level;
  oldest->message.cut = message.cut;
  oldest->message.length = message.length;
  std::memcpy(oldest->message.text, message.text, message.length);
  oldest->logged = 0;
  oldest->counted = 0;
  return *oldest;
}

void CLibraryLog::Forget(CRecent& recent) {
  // A free slot, or one with no extra repeats, writes nothing.
  if (recent.lastPost != 0 && recent.counted > 0) Push(recent.message, recent.counted);
  recent.lastPost = 0;
}

void CLibraryLog::Push(const CText& message, std::uint64_t repeats) {
  // A count line stands for `repeats` messages, so refusing it adds all of them to the tallies:
  // refusing a count of 40 adds 40, not 1.
  const std::uint64_t messages = repeats > 0 ? repeats : 1;
  // The budget is checked before the queue, so while the budget is spent nothing reaches
  // myDropped.
  if (myBudgetLeft == 0) {
    myPastBudget += messages;
    return;
  }
  if (myPendingCount == LIBRARY_LOG_PENDING) {
    myDropped += messages;
    return;
  }
  --myBudgetLeft;
  CLine& line = myPending[myPendingCount++];
  line.message.level = message.level;
  line.message.cut = message.cut;
  line.message.length = message.length;
  std::memcpy(line.message.text, message.text, message.length);
  line.repeats = repeats;
  line.pastBudget = false;
}

void CLibraryLog::EndBudget() {
  // The counts in the order their messages were last met.
  CRecent* order[LIBRARY_LOG_RECENT];
  // Only used slots are sorted by lastPost, so the count lines appear in the order the messages
  // were last posted.
  std::size_t used = 0;
  for (CRecent& recent : myRecent) {
    if (recent.lastPost != 0) order[used++] = &recent;
  }
  std::sort(order, order + used, [](const CRecent* a, const CRecent* b) { return a->lastPost < b->lastPost; });
  for (std::size_t i = 0; i < used; ++i) Forget(*order[i]);
  // The past-budget line is not charged to the budget but still needs a pending slot. With none
  // free, its count joins the drops.
  if (myPastBudget > 0 && myPendingCount == LIBRARY_LOG_PENDING) {
    myDropped += myPastBudget;
  } else if (myPastBudget > 0) {
    // An empty text with pastBudget set; Write builds the wording from the prefix, the budget and
    // the scope.
    CLine& line = myPending[myPendingCount++];
    line.message.level = CLogger::LEVEL_WARNING;
    line.message.cut = false;
    line.message.length = 0;
    line.repeats = myPastBudget;
    line.pastBudget = true;
  }
  myPastBudget = 0;
  // The remembered counts were pushed against the old budget, so those it could not hold are in
  // the past-budget line. Only then is the budget whole again.
  myBudgetLeft = myBudget;
}

// Only a flush at an exit concludes and ends an open line first.
void CLibraryLog::Flush(bool atExit) { Write(atExit, atExit); }

void CLibraryLog::Conclude() { Write(true, false); }

void CLibraryLog::ConcludeAtNextFlush() {
  std::lock_guard<std::mutex> lock(myMutex);
  EndBudget();
}

// With conclude set, EndBudget runs inside the same lock as the copy, so no post slips in between
// them. lineEnd only decides the leading line end.
void CLibraryLog::Write(bool conclude, bool lineEnd) {
  std::vector<CCopied> lines;
  std::uint64_t dropped = 0;
  {
    std::lock_guard<std::mutex> lock(myMutex);
    if (conclude) EndBudget();
    lines.reserve(myPendingCount);
    for (std::size_t i = 0; i < myPendingCount; ++i) {
      const CLine& line = myPending[i];
      lines.push_back({line.message.level, line.repeats, line.pastBudget,
                       std::string(line.message.text, line.message.length)});
      if (line.message.cut) lines.back().text += "...";
    }
    myPendingCount = 0;
    // A message is dropped only while the budget has room: the line that
    // counts the drops takes its place in it.
    if (myDropped > 0 && myBudgetLeft > 0) {
      --myBudgetLeft;
      dropped = myDropped;
    } else {
      // With the budget spent, the drops become past-budget messages, which the next conclusion
      // reports.
      myPastBudget += myDropped;
    }
    myDropped = 0;
  }
  // Formatted and logged outside the lock: another thread only waits for
  // the copy.
  CLogger* log = GetLogger();
  // An open line is ended only when something follows, so an empty flush leaves it open.
  if (lineEnd && log->HasOpenLine() && (!lines.empty() || dropped > 0)) *log << std::endl;
  for (const CCopied& line : lines) {
    if (line.pastBudget) {
      log->Warning() << myPrefix << line.repeats << " more messages not logged: " << myBudget << " lines were logged "
                     << myBudgetScope << std::endl;
      continue;
    }
    // npos sets no length limit, so the text is only escaped: a line end inside a message becomes
    // \x0a and starts no line in the logger.
    const std::string text = LogExcerpt(line.text, std::string::npos);
    if (line.repeats == 0) {
      AtLevel(log, line.level) << myPrefix << text << std::endl;
    } else {
      // Here repeats counts the posts past the first LIBRARY_LOG_REPEATS: 40,000 posts of one
      // message give five plain lines and one "repeated 39995 more times".
      AtLevel(log, line.level) << myPrefix << "repeated " << line.repeats << " more times: " << text << std::endl;
    }
  }
  if (dropped > 0) {
    log->Warning() << myPrefix << dropped << " more messages dropped: " << LIBRARY_LOG_PENDING
                   << " lines were already waiting to be logged" << std::endl;
  }
}

}  // namespace vorn
