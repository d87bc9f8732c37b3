#ifndef GORBLIN_GAME_CGAMEBODYFACTORY_H
#define GORBLIN_GAME_CGAMEBODYFACTORY_H

#include "gorblin/physics/iphysicsobjectfactory.h"

namespace vorn {

class CGameRules;

// Makes a CGameBody bound to the rules for every rigid body.
class CGameBodyFactory : public IPhysicsObjectFactory {
 public:
  CGameBodyFactory() : myRules(nullptr) {}
  void SetRules(CGameRules* rules) { myRules = rules; }
  CGameRules* GetRules() const { return myRules; }
  CPhysicsObject* Create() override;

 private:
  CGameRules* myRules;
};

}  // namespace vorn

#endif
