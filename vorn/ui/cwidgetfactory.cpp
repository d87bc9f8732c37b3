/*
 * Keeps the name-to-creator map behind the factory singleton: registrations fill it, and Create
 * looks a name up and asks the stored creator for a new widget.
 */
#include "vorn/ui/cwidgetfactory.h"

#include "vorn/ui/cwidget.h"

namespace vorn {
namespace ui {

CWidgetFactory::~CWidgetFactory() = default;

void CWidgetFactory::Register(const std::string& name, CWidgetCreator* creator) {
  // Ownership is taken first, so a creator that is not stored is deleted on return.
  std::unique_ptr<CWidgetCreator> owned(creator);
  // try_emplace leaves `owned` alone for a name already registered.
  if (owned != nullptr) myCreators.try_emplace(name, std::move(owned));
}

CWidget* CWidgetFactory::Create(const std::string& name) {
  auto it = myCreators.find(name);
  return it == myCreators.end() ? nullptr : it->second->Create();
}

bool CWidgetFactory::HasClass(const std::string& name) const {
  return myCreators.find(name) != myCreators.end();
}

}  // namespace ui
}  // namespace vorn
