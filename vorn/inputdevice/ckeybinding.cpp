#include "vorn/inputdevice/ckeybinding.h"

#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"

namespace vorn {

namespace {

// Takes a copy: the line may do anything, even end the binding's owner.
void RunInBasicConsole(std::string line) {
  CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace()->Execute(line, false);
}

}  // namespace

void CKeyBinding::Execute(int key) {
  (void)key;
  RunInBasicConsole(myLine);
}

void CKeyComboBinding::Execute(int key) {
  (void)key;
  if (AllKeysDown()) RunInBasicConsole(myLine);
}

}  // namespace vorn
