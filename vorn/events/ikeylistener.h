#ifndef VORN_EVENTS_IKEYLISTENER_H
#define VORN_EVENTS_IKEYLISTENER_H

namespace vorn {

// Receives keys (SDL 1.2 key symbols). The character of the event being
// delivered is readable through GetChar during the call. Registering is an
// explicit call; the destructor unregisters.
class IKeyListener {
 public:
  IKeyListener() : myChar(0) {}
  virtual ~IKeyListener();
  virtual void OnKeyDown(int key) = 0;
  virtual void OnKeyUp(int key) = 0;
  virtual void SetChar(char ch) { myChar = ch; }
  virtual char GetChar() { return myChar; }

 private:
  char myChar;
};

}  // namespace vorn

#endif
