#ifndef GORBLIN_PHYSICS_IPHYSICSRULES_H
#define GORBLIN_PHYSICS_IPHYSICSRULES_H

namespace vorn {

// What the world tells the game's rules: kittens leaving the arena and the
// oven door moving. The game's rules implement it.
class IPhysicsRules {
 public:
  virtual ~IPhysicsRules() {}
  // The kitten at index left sideways; called before its body is removed.
  virtual void OnKittenGrilled(int index) = 0;
  // The kitten at index fell out at the bottom; called before its body is removed.
  virtual void OnKittenBurned(int index) = 0;
  virtual void OpenOven() = 0;
  virtual void CloseOven() = 0;
};

}  // namespace vorn

#endif
