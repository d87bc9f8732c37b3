/*
 * Type-erased callables for the signal and slot code. IGenericEvent has a Call for zero, one and
 * two CAnyContainer arguments, and each one does nothing by default. A concrete event overrides
 * only the overload that matches its own arity, so a call with the wrong arity falls through to a
 * base no-op. Member events hold a target that SetObject can rebind after Clone, and that is how a
 * registered prototype becomes a slot on a given object. GetType and Equals compare events by
 * class and function only, which lets the registry find the prototype a slot was cloned from.
 */
#ifndef VORN_UTILS_SIGNALSLOT_CGENERICEVENT_H
#define VORN_UTILS_SIGNALSLOT_CGENERICEVENT_H

#include <type_traits>
#include <typeinfo>

#include "vorn/utils/containers/anycontainer/canycontainer.h"

namespace vorn {

// What a slot calls: a member function of a target object, or a free
// function, with its arguments passed as CAnyContainer. A call with the
// wrong number of arguments does nothing.
class IGenericEvent {
 public:
  // Stays 0 for the events without arguments; the one- and two-argument events set 1 or 2 in their
  // constructors.
  IGenericEvent() : myArgumentCount(0) {}
  virtual ~IGenericEvent() {}

  virtual void Call(const CAnyContainer& first, const CAnyContainer& second) {
    (void)first;
    (void)second;
  }
  virtual void Call(const CAnyContainer& first) { (void)first; }
  virtual void Call() {}

  // Identity of the concrete event class.
  virtual const std::type_info& GetType() const = 0;
  // The target object, null for free functions and prototypes.
  virtual void* GetObject() const = 0;
  // Rebinds the target; ignored unless objectType is the class the
  // function belongs to.
  virtual void SetObject(void* object, const std::type_info& objectType) {
    (void)object;
    (void)objectType;
  }
  // Same event class and same function; the target is not compared.
  virtual bool Equals(const IGenericEvent* other) const = 0;
  // Returns a new heap object that the caller owns; CSlot keeps it in a unique_ptr.
  virtual IGenericEvent* Clone() const = 0;

  int GetArgumentCount() const { return myArgumentCount; }

 protected:
  int myArgumentCount;
};

// Base of the member-function events: the target and its rebinding.
template <class T>
class CMemberEvent : public IGenericEvent {
 public:
  explicit CMemberEvent(T* object) : myObject(object) {}

  void* GetObject() const override { return myObject; }
  void SetObject(void* object, const std::type_info& objectType) override {
    // The type match is exact, so a type_info for a base or derived class of T leaves the target
    // unchanged.
    if (objectType == typeid(T)) myObject = static_cast<T*>(object);
  }

 protected:
  T* myObject;
};

template <class T, class R>
class CGenericEvent0 : public CMemberEvent<T> {
 public:
  typedef R (T::*Function)();

  CGenericEvent0(T* object, Function function) : CMemberEvent<T>(object), myFunction(function) {}

  using IGenericEvent::Call;
  // The using-declaration above keeps the other Call overloads visible through this class, where
  // they remain the base no-ops.
  void Call() override {
    // A prototype made with a null target skips the call.
    if (this->myObject) (this->myObject->*myFunction)();
  }

  // Uses the pointer type of this exact instantiation, so events that differ in T, R or any
  // argument type never share a type.
  const std::type_info& GetType() const override { return typeid(const CGenericEvent0*); }
  bool Equals(const IGenericEvent* other) const override {
    // The static_cast is valid only because the type check just before it proved the same
    // instantiation. The target is left out of the comparison, so a clone rebound to another
    // object still equals its prototype.
    return other && other->GetType() == GetType() &&
           static_cast<const CGenericEvent0*>(other)->myFunction == myFunction;
  }
  IGenericEvent* Clone() const override { return new CGenericEvent0(this->myObject, myFunction); }

 private:
  Function myFunction;
};

template <class T, class R, class A1>
class CGenericEvent1 : public CMemberEvent<T> {
 public:
  typedef R (T::*Function)(A1);

  CGenericEvent1(T* object, Function function) : CMemberEvent<T>(object), myFunction(function) {
    // The this-> is needed because the field is reached through a base that depends on T.
    this->myArgumentCount = 1;
  }

  using IGenericEvent::Call;
  void Call(const CAnyContainer& first) override {
    // Each argument is taken out as the decayed parameter type; for A1 = const std::string& the
    // container is read as std::string.
    if (this->myObject) (this->myObject->*myFunction)(AnyCast<typename std::decay<A1>::type>(first));
  }

  const std::type_info& GetType() const override { return typeid(const CGenericEvent1*); }
  bool Equals(const IGenericEvent* other) const override {
    return other && other->GetType() == GetType() &&
           static_cast<const CGenericEvent1*>(other)->myFunction == myFunction;
  }
  IGenericEvent* Clone() const override { return new CGenericEvent1(this->myObject, myFunction); }

 private:
  Function myFunction;
};

template <class T, class R, class A1, class A2>
class CGenericEvent2 : public CMemberEvent<T> {
 public:
  typedef R (T::*Function)(A1, A2);

  CGenericEvent2(T* object, Function function) : CMemberEvent<T>(object), myFunction(function) {
    this->myArgumentCount = 2;
  }

  using IGenericEvent::Call;
  void Call(const CAnyContainer& first, const CAnyContainer& second) override {
    if (this->myObject) {
      (this->myObject->*myFunction)(AnyCast<typename std::decay<A1>::type>(first),
                                    AnyCast<typename std::decay<A2>::type>(second));
    }
  }

  const std::type_info& GetType() const override { return typeid(const CGenericEvent2*); }
  bool Equals(const IGenericEvent* other) const override {
    return other && other->GetType() == GetType() &&
           static_cast<const CGenericEvent2*>(other)->myFunction == myFunction;
  }
  IGenericEvent* Clone() const override { return new CGenericEvent2(this->myObject, myFunction); }

 private:
  Function myFunction;
};

// A free or static function of two arguments.
template <class R, class A1, class A2>
class CSGenericEvent2 : public IGenericEvent {
 public:
  typedef R (*Function)(A1, A2);

  explicit CSGenericEvent2(Function function) : myFunction(function) { myArgumentCount = 2; }

  using IGenericEvent::Call;
  void Call(const CAnyContainer& first, const CAnyContainer& second) override {
    // A null function pointer makes the call a no-op.
    if (myFunction) {
      myFunction(AnyCast<typename std::decay<A1>::type>(first),
                 AnyCast<typename std::decay<A2>::type>(second));
    }
  }

  const std::type_info& GetType() const override { return typeid(const CSGenericEvent2*); }
  // Free functions have no target, and DescribeSlot then keeps the registry's class name.
  void* GetObject() const override { return nullptr; }
  bool Equals(const IGenericEvent* other) const override {
    return other && other->GetType() == GetType() &&
           static_cast<const CSGenericEvent2*>(other)->myFunction == myFunction;
  }
  IGenericEvent* Clone() const override { return new CSGenericEvent2(myFunction); }

 private:
  Function myFunction;
};

}  // namespace vorn

#endif
