#ifndef VORN_TASKS_CTASKUNITTEST_H
#define VORN_TASKS_CTASKUNITTEST_H

#include "vorn/taskcore/ctask.h"

namespace vorn {

// Task type "unittest": starting it runs every registered built-in test and
// writes the report to the log. Its Init fails, so it never updates.
class CTaskUnitTest : public CTask {
 public:
  virtual ~CTaskUnitTest();
  bool Init() override;
  using CTask::Init;
  void Update() override;
};

}  // namespace vorn

#endif
