#ifndef VORN_INPUTDEVICE_CKEYBINDING_H
#define VORN_INPUTDEVICE_CKEYBINDING_H

#include <string>
#include <vector>

#include "vorn/inputdevice/ikeyboardevent.h"

namespace vorn {

// Runs a console line in the basic console when its key goes down.
class CKeyBinding : public IKeyboardEvent {
 public:
  explicit CKeyBinding(const std::string& line) : myLine(line) {}

  void Execute(int key) override;

  const std::string& GetLine() const { return myLine; }

 private:
  std::string myLine;
};

// Runs a console line in the basic console when one of its keys goes down
// while all of them are down.
class CKeyComboBinding : public CKeyComboEvent {
 public:
  CKeyComboBinding(const std::vector<int>& keys, const std::string& line)
      : CKeyComboEvent(keys), myLine(line) {}

  void Execute(int key) override;

  const std::string& GetLine() const { return myLine; }

 private:
  std::string myLine;
};

}  // namespace vorn

#endif
