/*
 * Binds the saved fields of one body to named attributes and child elements through the XML
 * filesys helpers. These names are what an archive holds, so renaming one changes the format.
 * Scalars become attributes and vectors child elements.
 */
#include "gorblin/physics/rigidbody.h"

#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

void RigidBody::Serialize(CXmlFileSys* filesys) {
  XmlBindAttribute(filesys, shape, "shape");
  XmlBindAttribute(filesys, orientation, "orientation");
  XmlBindAttribute(filesys, angularVelocity, "angularVelocity");
  XmlBindAttribute(filesys, inverseMass, "inverseMass");
  XmlBindAttribute(filesys, inverseMomentOfInertia, "inverseMomentOfInertia");
  XmlBindAttribute(filesys, staticObject, "staticObject");
  XmlBindAttribute(filesys, color, "color");
  XmlBindAttribute(filesys, initId, "initId");
  XmlBindAttribute(filesys, material, "material");
  XmlBindElement(filesys, radius, "Radius", __LINE__, __FILE__);
  XmlBindElement(filesys, position, "Position", __LINE__, __FILE__);
  XmlBindElement(filesys, velocity, "Velocity", __LINE__, __FILE__);
}

}  // namespace vorn
