#ifndef VORN_UTILS_SMARTPTR_CSMARTPTR_H
#define VORN_UTILS_SMARTPTR_CSMARTPTR_H

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/utils/containers/map/cmaphelper.h"

namespace vorn {

template <class T>
class CSmartPtrRef;

// Per pointee type: each raw pointer with the refs registered for it, in
// order of registration. A pointer is deleted when its last ref goes. NULL is
// a key like any other but is never deleted. Created on first use, never
// deleted.
template <class T>
class CSmartPtrRegistry : public CStaticSingleton<CSmartPtrRegistry<T> > {
 public:
  void Add(T* pointer, CSmartPtrRef<T>* ref) { myRefs.Insert(pointer, ref); }

  void Release(T* pointer, CSmartPtrRef<T>* ref) {
    myRefs.Remove(pointer, ref);
    if (pointer != nullptr && !myRefs.HasKey(pointer)) delete pointer;
  }

  CMapHelper<T*, CSmartPtrRef<T>*> myRefs;
};

// One holder's registration of a raw pointer.
template <class T>
class CSmartPtrRef {
 public:
  explicit CSmartPtrRef(T* pointer) : myPointer(nullptr) {
    CSmartPtrRegistry<T>::GetSingletonPtr()->Add(pointer, this);
    myPointer = pointer;
  }

  ~CSmartPtrRef() {
    CSmartPtrRegistry<T>::GetSingletonPtr()->Release(myPointer, this);
    myPointer = nullptr;
  }

  T* myPointer;

 private:
  CSmartPtrRef(const CSmartPtrRef&);
  CSmartPtrRef& operator=(const CSmartPtrRef&);
};

// Shared owning pointer counted in the registry of its pointee type, so
// holders made independently from one raw pointer share it. An object must be
// held through one pointee type only. Compare with null through == 0, != 0,
// IsNull or an explicit bool test.
template <class T>
class CSmartPtr {
 public:
  CSmartPtr() : myRef(nullptr) {}
  CSmartPtr(T* pointer) : myRef(new CSmartPtrRef<T>(pointer)) {}
  CSmartPtr(const CSmartPtr& other) : myRef(new CSmartPtrRef<T>(other.Get())) {}
  ~CSmartPtr() { Release(); }

  void Release() {
    CSmartPtrRef<T>* ref = myRef;
    myRef = nullptr;
    delete ref;
  }

  // The new pointer is registered before the old one is let go: the old
  // pointee may own what is being assigned (a = a->next).
  CSmartPtr& operator=(T* pointer) {
    if (pointer != Get()) Replace(pointer);
    return *this;
  }

  CSmartPtr& operator=(const CSmartPtr& other) {
    T* pointer = other.Get();
    if (pointer != Get()) Replace(pointer);
    return *this;
  }

  T* Get() const { return myRef ? myRef->myPointer : nullptr; }
  T* operator->() const { return Get(); }
  bool IsNull() const { return myRef == nullptr || myRef->myPointer == nullptr; }

  // Comparison with the literal 0 only.
  bool operator==(int) const { return IsNull(); }
  bool operator!=(int) const { return !IsNull(); }
  explicit operator bool() const { return !IsNull(); }

  bool operator==(const CSmartPtr& other) const { return Get() == other.Get(); }
  bool operator==(const T* pointer) const { return Get() == pointer; }

  CSmartPtrRef<T>* myRef;

 private:
  void Replace(T* pointer) {
    CSmartPtrRef<T>* old = myRef;
    myRef = new CSmartPtrRef<T>(pointer);
    delete old;
  }
};

}  // namespace vorn

#endif
