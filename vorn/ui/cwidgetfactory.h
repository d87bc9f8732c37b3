#ifndef VORN_UI_CWIDGETFACTORY_H
#define VORN_UI_CWIDGETFACTORY_H

#include <map>
#include <memory>
#include <string>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/ui/cuispritehelper.h"

namespace vorn {
namespace ui {

class CWidget;

class CWidgetCreator {
 public:
  virtual ~CWidgetCreator() {}
  virtual CWidget* Create() = 0;
};

template <class T>
class CTypedWidgetCreator : public CWidgetCreator {
 public:
  CWidget* Create() override { return new T; }
};

// Widget classes by name, entered by file-static registrations.
class CWidgetFactory : public CStaticSingleton<CWidgetFactory> {
 public:
  CWidgetFactory() {}
  virtual ~CWidgetFactory();

  // Takes the creator; a name already registered keeps its first creator
  // and the new one is deleted.
  void Register(const std::string& name, CWidgetCreator* creator);
  // A new widget of the class, or null for an unknown name.
  CWidget* Create(const std::string& name);
  bool HasClass(const std::string& name) const;

 private:
  CWidgetFactory(const CWidgetFactory&) = delete;
  CWidgetFactory& operator=(const CWidgetFactory&) = delete;

  std::map<std::string, std::unique_ptr<CWidgetCreator>> myCreators;
};

// File-static registration of a widget class:
//   static CWidgetRegistrar<CFooWidget> theFooRegistrar("CFooWidget");
// One default-constructed prototype is built and destroyed on the way;
// it loads no sprites, since there is no display yet.
template <class T>
class CWidgetRegistrar {
 public:
  explicit CWidgetRegistrar(const std::string& name) {
    CUiSpriteHelper::SetBuildingPrototypes(true);
    delete new T;
    CUiSpriteHelper::SetBuildingPrototypes(false);
    CWidgetFactory::GetSingletonPtr()->Register(name, new CTypedWidgetCreator<T>);
  }
  // Registers a creator without building a prototype.
  CWidgetRegistrar(const std::string& name, CWidgetCreator* creator) {
    CWidgetFactory::GetSingletonPtr()->Register(name, creator);
  }
};

}  // namespace ui
}  // namespace vorn

#endif
