#ifndef VORN_INPUTDEVICE_IINPUTRECORDING_H
#define VORN_INPUTDEVICE_IINPUTRECORDING_H

namespace vorn {

// An input recorder or player, updated once per pass by its owner.
class IInputRecording {
 public:
  virtual ~IInputRecording() {}
  virtual void Update() = 0;
};

}  // namespace vorn

#endif
