/*
 * Makes each physics listener a game body sharing the factory's rules.
 */
#include "gorblin/cgamebodyfactory.h"

#include "gorblin/cgamebody.h"

namespace vorn {

CPhysicsObject* CGameBodyFactory::Create() { return new CGameBody(myRules); }

}  // namespace vorn
