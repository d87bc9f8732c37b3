/*
 * A destroyed listener leaves the mouse device's lists and remembered pointers.
 */
#include "vorn/inputdevice/imouselistener.h"

#include "vorn/inputdevice/cmouse.h"

namespace vorn {

IMouseListener::~IMouseListener() { CMouse::GetSingletonPtr()->RemoveMouseAreaListener(this); }

}  // namespace vorn
