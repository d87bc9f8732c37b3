#include "vorn/ui/cwidgetfactory.h"

#include "vorn/ui/cwidget.h"

namespace vorn {
namespace ui {

CWidgetFactory::~CWidgetFactory() {
  for (std::map<std::string, CWidgetCreator*>::iterator it = myCreators.begin();
       it != myCreators.end(); ++it) {
    delete it->second;
  }
}

void CWidgetFactory::Register(const std::string& name, CWidgetCreator* creator) {
  if (creator == nullptr) return;
  if (myCreators.find(name) != myCreators.end()) {
    delete creator;
    return;
  }
  myCreators[name] = creator;
}

CWidget* CWidgetFactory::Create(const std::string& name) {
  std::map<std::string, CWidgetCreator*>::iterator it = myCreators.find(name);
  return it == myCreators.end() ? nullptr : it->second->Create();
}

bool CWidgetFactory::HasClass(const std::string& name) const {
  return myCreators.find(name) != myCreators.end();
}

}  // namespace ui
}  // namespace vorn
