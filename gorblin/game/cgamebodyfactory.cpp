/*
 * Creates a CGameBody for each physics object, handing it the rules pointer set at that moment.
 */
#include "gorblin/game/cgamebodyfactory.h"

#include "gorblin/game/cgamebody.h"

namespace vorn {

CPhysicsObject* CGameBodyFactory::Create() { return new CGameBody(myRules); }

}  // namespace vorn
