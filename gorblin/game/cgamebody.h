#ifndef GORBLIN_GAME_CGAMEBODY_H
#define GORBLIN_GAME_CGAMEBODY_H

#include "gorblin/physics/cphysicsobject.h"
#include "vorn/utils/smartptr/csmartptr.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

class CGameRules;
class CSprite;

// The game's listener of one rigid body: moves the body's sprite, picks a
// kitten's picture by its spin and damage, and passes impacts and spins to
// the rules.
class CGameBody : public CPhysicsObject {
 public:
  enum { LOOK_CALM = 0, LOOK_SPINNING_EASY = 1, LOOK_SPINNING_HARD = 2 };
  enum { STATE_FRESH = 1, STATE_HURT = 2, STATE_WRECKED = 3 };

  explicit CGameBody(CGameRules* rules);
  ~CGameBody() override;

  void OnBodyUpdate(float x, float y, float orientation, float radiusX, float radiusY, int shape,
                    int look) override;
  void SetBodyIndex(int index) override { myIndex = index; }
  void OnCollision(float impulse2, CPhysicsObject* other) override;
  int GetBodyIndex() override { return myIndex; }
  void OnSpin(float angularVelocity) override;
  void OnDamage() override;

  CSprite* GetSprite() const { return mySprite.Get(); }
  const CVector2<float>& GetLastPosition() const { return myLastPosition; }
  int GetSpinLook() const { return mySpinLook; }
  int GetDamageState() const { return myDamageState; }
  float GetRotation() const { return myRotation; }

  // The picture of a kitten in a damage state with a spin look.
  static const char* KittenPicture(int damageState, int spinLook);

 private:
  void PlaceSprite();
  bool IsKitten() const;

  CGameRules* myRules;
  CSmartPtr<CSprite> mySprite;
  // The registry's sprite is looked up once; a missing one is not retried
  // on every step.
  bool mySpriteLookedUp;
  int myIndex;
  CVector2<float> myLastPosition;
  float myAngularVelocity;
  float myRotation;
  int mySpinLook;
  int myDamageState;
};

}  // namespace vorn

#endif
