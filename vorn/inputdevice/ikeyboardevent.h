#ifndef VORN_INPUTDEVICE_IKEYBOARDEVENT_H
#define VORN_INPUTDEVICE_IKEYBOARDEVENT_H

#include <vector>

namespace vorn {

// Something the keyboard offers keys to: a binding of one key or of a key
// combination, or a constant listener. A lower priority is offered earlier.
class IKeyboardEvent {
 public:
  IKeyboardEvent() : myPriority(10) {}
  virtual ~IKeyboardEvent() {}

  virtual void Execute(int key) = 0;
  virtual bool WantsKeyUp() { return false; }
  virtual bool WantsKeyDown() { return true; }
  virtual void OnKeyDown(int key) { Execute(key); }
  virtual void OnKeyUp(int key) { Execute(key); }
  virtual int GetPriority() const { return myPriority; }
  // True: the key being delivered goes to no further listener.
  virtual bool StopsPropagation() { return false; }
  virtual void SetPriority(int priority) { myPriority = priority; }
  // The keyboard's table of key states (1 down, 0 up), KEY_CODE_COUNT long.
  virtual void SetKeyStates(const unsigned char* states) { (void)states; }

 private:
  int myPriority;
};

// An event that holds while every one of its keys is down.
class CKeyComboEvent : public IKeyboardEvent {
 public:
  CKeyComboEvent() : myKeyStates(nullptr) {}
  explicit CKeyComboEvent(const std::vector<int>& keys) : myKeyStates(nullptr), myKeys(keys) {}

  void Execute(int key) override;
  void SetKeyStates(const unsigned char* states) override { myKeyStates = states; }

  // False without a key-state table; otherwise whether every key is down
  // (true for no keys). Codes outside the table are never down.
  bool AllKeysDown() const;

  const std::vector<int>& GetKeys() const { return myKeys; }

 private:
  const unsigned char* myKeyStates;

 protected:
  std::vector<int> myKeys;
};

}  // namespace vorn

#endif
