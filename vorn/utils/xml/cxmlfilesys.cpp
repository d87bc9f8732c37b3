/*
 * Converts simple values to and from element text, and rectangles and points to and from
 * attributes. Trees are read from files through a parser feeding a tree builder and written out
 * with a writer. CXmlFileSys is the context passed to Serialize. It keeps a current node, which
 * StartNode and EndNode move down and up while writing. It also keeps a cursor that lets ordered
 * reads find children in sequence and warn when the order differs.
 */
#include "vorn/utils/xml/cxmlfilesys.h"

#include <fstream>
#include <sstream>

#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/logger/logexcerpt.h"
#include "vorn/utils/xml/cxmlparser.h"
#include "vorn/utils/xml/cxmltreebuilder.h"
#include "vorn/utils/xml/cxmlwriter.h"

namespace vorn {

namespace {
template <class T>
void ConvertTo(const CXmlNode* node, T& value) {
  // A null node is a no-op, so a missing element leaves the value untouched.
  if (node) ParseText(node->GetContent(), value);
}

template <class T>
CXmlNode* ConvertFrom(const T& value, const std::string& name) {
  std::ostringstream text;
  text << value;
  // Ownership passes to the caller, normally AddChild on the current node.
  CXmlNode* node = new CXmlNode;
  node->SetName(name);
  node->SetRawContent(text.str());
  return node;
}
}  // namespace

// Each overload forwards to one template, so all scalar types share the same parse path.
void XmlConvertTo(const CXmlNode* node, bool& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, short& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, unsigned short& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, int& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, unsigned int& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, long& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, unsigned long& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, float& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, double& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, long double& value) { ConvertTo(node, value); }
void XmlConvertTo(const CXmlNode* node, std::string& value) { ConvertTo(node, value); }

CXmlNode* XmlConvertFrom(bool value, const std::string& name) { return ConvertFrom(value, name); }
CXmlNode* XmlConvertFrom(short value, const std::string& name) { return ConvertFrom(value, name); }
CXmlNode* XmlConvertFrom(unsigned short value, const std::string& name) {
  return ConvertFrom(value, name);
}
CXmlNode* XmlConvertFrom(int value, const std::string& name) { return ConvertFrom(value, name); }
CXmlNode* XmlConvertFrom(unsigned int value, const std::string& name) {
  return ConvertFrom(value, name);
}
CXmlNode* XmlConvertFrom(long value, const std::string& name) { return ConvertFrom(value, name); }
CXmlNode* XmlConvertFrom(unsigned long value, const std::string& name) {
  return ConvertFrom(value, name);
}
CXmlNode* XmlConvertFrom(float value, const std::string& name) { return ConvertFrom(value, name); }
CXmlNode* XmlConvertFrom(double value, const std::string& name) { return ConvertFrom(value, name); }
CXmlNode* XmlConvertFrom(long double value, const std::string& name) {
  return ConvertFrom(value, name);
}
// Stream insertion prints the address, which is why no reading overload exists.
CXmlNode* XmlConvertFrom(const void* value, const std::string& name) {
  return ConvertFrom(value, name);
}
CXmlNode* XmlConvertFrom(const std::string& value, const std::string& name) {
  return ConvertFrom(value, name);
}

// --- attribute forms -----------------------------------------------------------

void XmlReadRect(CXmlFileSys* filesys, CRect& rect) {
  // A null current node is tolerated too, since XmlReadAttribute returns false for it.
  if (filesys == nullptr) return;
  const CXmlNode* node = filesys->GetNode();
  XmlReadAttribute(node, "x", rect.x);
  XmlReadAttribute(node, "y", rect.y);
  XmlReadAttribute(node, "w", rect.w);
  XmlReadAttribute(node, "h", rect.h);
}

void XmlWriteRect(CXmlFileSys* filesys, const CRect& rect) {
  if (filesys == nullptr) return;
  // Values are stored typed. A tree read back in the same process takes the typeid path in
  // XmlReadAttribute, while one loaded from a file parses the attribute text.
  filesys->AddAttribute("x", CAnyContainer(rect.x));
  filesys->AddAttribute("y", CAnyContainer(rect.y));
  filesys->AddAttribute("w", CAnyContainer(rect.w));
  filesys->AddAttribute("h", CAnyContainer(rect.h));
}

template <class T>
static void ReadPoint(CXmlFileSys* filesys, CVector2<T>& point) {
  if (filesys == nullptr) return;
  XmlReadAttribute(filesys->GetNode(), "x", point.x);
  XmlReadAttribute(filesys->GetNode(), "y", point.y);
}

template <class T>
static void WritePoint(CXmlFileSys* filesys, const CVector2<T>& point) {
  if (filesys == nullptr) return;
  filesys->AddAttribute("x", CAnyContainer(point.x));
  filesys->AddAttribute("y", CAnyContainer(point.y));
}

void XmlReadPoint(CXmlFileSys* filesys, CVector2<int>& point) { ReadPoint(filesys, point); }
void XmlWritePoint(CXmlFileSys* filesys, const CVector2<int>& point) { WritePoint(filesys, point); }
void XmlReadPoint(CXmlFileSys* filesys, CVector2<float>& point) { ReadPoint(filesys, point); }
void XmlWritePoint(CXmlFileSys* filesys, const CVector2<float>& point) {
  WritePoint(filesys, point);
}

// The mode is a single int, so at most one branch runs; a mode other than READING or WRITING does
// nothing.
void SerializeObject(CXmlFileSys* filesys, CRect& rect) {
  if (filesys == nullptr) return;
  if (filesys->IsWriting()) XmlWriteRect(filesys, rect);
  if (filesys->IsReading()) XmlReadRect(filesys, rect);
}

void SerializeObject(CXmlFileSys* filesys, CVector2<int>& point) {
  if (filesys == nullptr) return;
  if (filesys->IsWriting()) XmlWritePoint(filesys, point);
  if (filesys->IsReading()) XmlReadPoint(filesys, point);
}

void SerializeObject(CXmlFileSys* filesys, CVector2<float>& point) {
  if (filesys == nullptr) return;
  if (filesys->IsWriting()) XmlWritePoint(filesys, point);
  if (filesys->IsReading()) XmlReadPoint(filesys, point);
}

// --- files -------------------------------------------------------------------------

CXmlNode* XmlReadTree(const std::string& fileName) {
  CXmlParser parser;
  CXmlTreeBuilder builder;
  // The builder collects the tree from the parser's callbacks.
  parser.SetHandler(&builder);
  const bool read = parser.ParseFile(fileName);
  // An unclosed element at end of file is only logged; the partly built tree is still returned.
  if (const CXmlNode* open = builder.GetOpenElement()) {
    *GetLogger() << "Xml warning, the file ends inside the open element: " << LogExcerpt(open->GetName())
                 << " in file: " << fileName << std::endl;
  }
  // Only a successful parse is warned about; a failed one, such as a missing file, returns null
  // quietly.
  if (read && builder.GetRoot() == nullptr) {
    GetLogger()->Warning() << "Xml warning, the file holds no element: " << fileName << std::endl;
  }
  return builder.GetRoot();
}

bool XmlWriteTree(const CXmlNode* root, const std::string& fileName) {
  // Truncation drops the old contents as soon as the file opens, even if writing later fails.
  std::ofstream file(fileName.c_str(), std::ios::out | std::ios::trunc);
  if (!file) return false;
  CXmlWriter writer;
  writer.WriteTree(root, file);
  // Closing flushes the buffer, so a failed final write shows up in fail().
  file.close();
  return !file.fail();
}

// --- the context -------------------------------------------------------------------

CXmlFileSys::CXmlFileSys(CXmlNode* node, int mode)
    : myFile(), myLine(0), myWarnings(true), myMode(mode), myRoot(node), myCurrent(node),
      myCursor(0) {}

// Quotes the file and line from the last SetSourceFile and SetSourceLine calls, which are empty
// and 0 if no binding set them.
void CXmlFileSys::Warn(const std::string& text) const {
  *GetLogger() << text << " in file: " << myFile << " at line " << myLine << std::endl;
}

bool CXmlFileSys::HasChild(const std::string& name) const {
  if (myCurrent == nullptr) return false;
  // The cursor check only short-circuits; the scan below gives the same answer.
  if (myCursor >= 0 && myCursor < myCurrent->GetChildCount() &&
      myCurrent->GetChild(myCursor)->GetName() == name) {
    return true;
  }
  for (int i = 0; i < myCurrent->GetChildCount(); ++i) {
    if (myCurrent->GetChild(i)->GetName() == name) return true;
  }
  return false;
}

CXmlNode* CXmlFileSys::FindChild(const std::string& name) {
  if (myCurrent == nullptr) return nullptr;
  const int count = myCurrent->GetChildCount();
  // Running past the last child only logs a message; the lookup still goes on.
  if (myWarnings && myCursor >= count) {
    Warn("Xml warning, ain't no childs left in the current node: " + LogExcerpt(myCurrent->GetName()));
  }
  // Checking first returns null for an absent name without the order warning.
  if (!HasChild(name)) return nullptr;
  // Example: with children a, b, c and the cursor at 0, reading a returns a and moves the cursor
  // to 1. Reading c next warns, puts the cursor on 2 and returns c.
  if (myCursor >= 0 && myCursor < count && myCurrent->GetChild(myCursor)->GetName() == name) {
    return myCurrent->GetChild(myCursor++);
  }
  if (myWarnings) {
    Warn("Xml warning a child node wasn't in the place it should be, order fucked up in node: " +
         LogExcerpt(myCurrent->GetName()));
  }
  for (int i = 0; i < count; ++i) {
    if (myCurrent->GetChild(i)->GetName() == name) {
      // The cursor is left on the match, not past it. The next FindChild for the same name
      // therefore returns this node again and only then advances.
      myCursor = i;
      return myCurrent->GetChild(i);
    }
  }
  return nullptr;
}

void CXmlFileSys::StartNode(const std::string& name) {
  if (myCurrent == nullptr) return;
  // The new child becomes current, so AddAttribute calls until the matching EndNode apply to it.
  CXmlNode* child = new CXmlNode;
  child->SetName(name);
  myCurrent->AddChild(child);
  myCurrent = child;
}

void CXmlFileSys::AddAttribute(const std::string& name, const CAnyContainer& value) {
  if (myCurrent) myCurrent->AddAttribute(name, value);
}

void CXmlFileSys::EndNode(const std::string& name) {
  if (myCurrent == nullptr) return;
  // A name mismatch only warns; the context still moves up one level.
  if (myWarnings && myCurrent->GetName() != name) {
    Warn("Xml warning, trying to end a different node: " + LogExcerpt(name) +
         " should end: " + LogExcerpt(myCurrent->GetName()));
  }
  // Never above the node the context was made for.
  if (myCurrent != myRoot) myCurrent = myCurrent->GetParent();
}

}  // namespace vorn
