#ifndef VORN_TASKCORE_CTASKFACTORY_H
#define VORN_TASKCORE_CTASKFACTORY_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/taskcore/ctask.h"

namespace vorn {

class CConsoleParams;
class CTaskManager;

class CTaskCreator {
 public:
  virtual ~CTaskCreator() {}
  virtual CTask* Create() = 0;
};

template <class T>
class CTypedTaskCreator : public CTaskCreator {
 public:
  CTask* Create() override { return new T; }
};

// Knows every task type by name, starts tasks by type under a name and a
// priority, and finds them again by name. Owns the tasks it started.
class CTaskFactory : public CStaticSingleton<CTaskFactory> {
 public:
  CTaskFactory();
  virtual ~CTaskFactory();

  // The first registration of a name stays; the prototype only fixes T.
  template <class T>
  void RegisterTaskType(const std::string& type, T* prototype) {
    (void)prototype;
    if (myCreators.find(type) != myCreators.end()) return;
    myCreators[type].reset(new CTypedTaskCreator<T>);
  }

  CTask* CreateTask(const std::string& type);
  // Creates a task of the type, names it, gives it the priority and hands
  // it to the task manager with the parameters (may be NULL). False only
  // for a type that is not registered.
  bool StartTask(const std::string& type, const std::string& name, int priority,
                 CConsoleParams* params);
  void PauseTask(const std::string& name);
  void ResumeTask(const std::string& name);
  void StopTask(const std::string& name);
  bool SendTaskCommand(const std::string& name, const std::string& line);
  CTask* FindTask(const std::string& name) const;
  void RemoveTask(CTask* task);
  void DeleteDeadTasks();
  void DeleteCreators();

  bool HasTaskType(const std::string& type) const;

 private:
  CTaskFactory(const CTaskFactory&) = delete;
  CTaskFactory& operator=(const CTaskFactory&) = delete;

  std::map<std::string, std::unique_ptr<CTaskCreator> > myCreators;
  CTaskManager* myTaskManager;
  std::map<std::string, std::unique_ptr<CTask> > myTasks;
  // Tasks started under a name that was already taken: unreachable by name,
  // but still owned here.
  std::vector<std::unique_ptr<CTask> > myUnnamedTasks;
};

// File-static registration of a task type:
//   static CTaskTypeRegistrar<CTaskFoo> theFooRegistrar("foo");
// A prototype task is constructed and destroyed on the way.
template <class T>
class CTaskTypeRegistrar {
 public:
  explicit CTaskTypeRegistrar(const std::string& type) {
    T prototype;
    CTaskFactory::GetSingletonPtr()->RegisterTaskType<T>(type, &prototype);
  }
  CTaskTypeRegistrar(const std::string& type, T* prototype) {
    CTaskFactory::GetSingletonPtr()->RegisterTaskType<T>(type, prototype);
  }
};

}  // namespace vorn

#endif
