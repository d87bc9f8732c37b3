/*
 * A test task that appends "name:event" strings to a journal it does not own on init, update,
 * exit, pause and resume, can run test callbacks inside Update and Exit, and counts how often an
 * event of its own name was journaled.
 */
#ifndef VORN_TESTS_TASKS_RECORDINGTASK_H
#define VORN_TESTS_TASKS_RECORDINGTASK_H

// A task that writes what happens to it into a shared journal and can run
// an action inside its Update and its Exit.

#include <functional>
#include <string>
#include <vector>

#include "vorn/taskcore/ctask.h"

namespace vorn {
namespace testing {

class CRecordingTask : public CTask {
 public:
  // The journal is only pointed to, so it must outlive the task; initResult is what every Init
  // call returns.
  CRecordingTask(const std::string& name, int priority, std::vector<std::string>* journal,
                 bool initResult = true)
      : CTask(priority, name),
        myPauseOnDeactivate(false),
        myJournal(journal),
        myInitResult(initResult) {}

  bool Init() override {
    Note("init");
    return myInitResult;
  }
  using CTask::Init;
  void Update() override {
    Note("update");
    // The entry is written before the callback runs, so anything the callback journals appears
    // after "name:update".
    if (myOnUpdate) myOnUpdate();
  }
  void Exit() override {
    Note("exit");
    if (myOnExit) myOnExit();
  }
  void OnPause() override { Note("pause"); }
  void OnResume() override { Note("resume"); }
  // Tests turn pausing on by setting the public field, which starts out false.
  bool PauseOnDeactivate() const override { return myPauseOnDeactivate; }

  std::function<void()> myOnUpdate;
  std::function<void()> myOnExit;
  bool myPauseOnDeactivate;

  // The journal may be shared by several tasks; only exact "name:what" entries under this task's
  // current name are counted.
  int Count(const std::string& what) const {
    int n = 0;
    for (size_t i = 0; i < myJournal->size(); ++i) {
      if ((*myJournal)[i] == GetName() + ":" + what) ++n;
    }
    return n;
  }

 private:
  void Note(const std::string& what) { myJournal->push_back(GetName() + ":" + what); }

  std::vector<std::string>* myJournal;
  bool myInitResult;
};

}  // namespace testing
}  // namespace vorn

#endif
