// Serialisation: objects through trees and files, the ordered lookup and its
// warnings, and reads that do not parse.

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/tempdir.h"
#include "support/textencoding.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/xml/cxmlfilesys.h"
#include "vorn/utils/xml/cxmlwriter.h"

namespace vorn {
namespace {

using testing::CTempDir;
using testing::ReadFile;
using testing::WriteFile;

// Collects the log lines written while it exists.
class CLogCapture : public ILogListener {
 public:
  // Registering in the constructor and unregistering in the destructor limits the capture to lines
  // logged within its scope.
  CLogCapture() { GetLogger()->AddListener(this); }
  ~CLogCapture() override { GetLogger()->RemoveListener(this); }
  void Write(const std::string& line, int level) override {
    // Trailing newlines are cut. In "abc\n" the last non-newline character is at 2, so substr(0,
    // 3) keeps "abc".
    if (!line.empty()) lines.push_back(line.substr(0, line.find_last_not_of('\n') + 1));
    levels.push_back(level);
  }
  std::vector<std::string> lines;
  std::vector<int> levels;
};

class CInner {
 public:
  CInner() : myCount(0) {}
  // __LINE__ and __FILE__ pass the caller's source position, which the binder can quote in its
  // warnings.
  void Serialize(CXmlFileSys* filesys) { XmlBindElement(filesys, myCount, "count", __LINE__, __FILE__); }
  int myCount;
};

// One member of every kind the engine binds.
class CEverything {
 public:
  CEverything()
      : myInt(-1), myUnsigned(0), myBool(false), myFloat(0), myDouble(0), myLong(0), myShort(0),
        myAttribute(0) {}

  // Binds element members, two lists and one attribute. The file test below shows the attribute
  // written on the root tag and the int element first.
  void Serialize(CXmlFileSys* filesys) {
    XmlBindElement(filesys, myInt, "int", __LINE__, __FILE__);
    XmlBindElement(filesys, myUnsigned, "unsigned", __LINE__, __FILE__);
    XmlBindElement(filesys, myBool, "bool", __LINE__, __FILE__);
    XmlBindElement(filesys, myFloat, "float", __LINE__, __FILE__);
    XmlBindElement(filesys, myDouble, "double", __LINE__, __FILE__);
    XmlBindElement(filesys, myLong, "long", __LINE__, __FILE__);
    XmlBindElement(filesys, myShort, "short", __LINE__, __FILE__);
    XmlBindElement(filesys, myText, "text", __LINE__, __FILE__);
    XmlBindElement(filesys, myRect, "rect", __LINE__, __FILE__);
    XmlBindElement(filesys, myPoint, "point", __LINE__, __FILE__);
    XmlBindElement(filesys, myPosition, "position", __LINE__, __FILE__);
    XmlBindElement(filesys, myInner, "inner", __LINE__, __FILE__);
    XmlBindList(filesys, myNumbers, "number");
    XmlBindList(filesys, myWords, "word");
    XmlBindAttribute(filesys, myAttribute, "attribute");
  }

  int myInt;
  unsigned int myUnsigned;
  bool myBool;
  float myFloat;
  double myDouble;
  long myLong;
  short myShort;
  std::string myText;
  CRect myRect;
  CVector2<int> myPoint;
  CVector2<float> myPosition;
  CInner myInner;
  std::vector<int> myNumbers;
  std::list<std::string> myWords;
  int myAttribute;
};

// Picks values that stress the format: an unsigned beyond int's range, text holding <, >, & and
// both quote characters, negative rectangle and point parts, and a word list whose second entry
// contains a blank.
CEverything Filled() {
  CEverything e;
  e.myInt = -42;
  e.myUnsigned = 4000000000u;
  e.myBool = true;
  e.myFloat = 2.5f;
  e.myDouble = -0.125;
  e.myLong = 1234567;
  e.myShort = -7;
  e.myText = "a <b> & \"c\" 'd'";
  e.myRect = CRect(1, -2, 30, 40);
  e.myPoint = CVector2<int>(-5, 6);
  e.myPosition = CVector2<float>(1.5f, -0.25f);
  e.myInner.myCount = 9;
  e.myNumbers = {3, 1, 2};
  e.myWords = {"one", "two words"};
  e.myAttribute = 77;
  return e;
}

// Compares every member, floats exactly.
void ExpectSame(const CEverything& a, const CEverything& b) {
  EXPECT_EQ(a.myInt, b.myInt);
  EXPECT_EQ(a.myUnsigned, b.myUnsigned);
  EXPECT_EQ(a.myBool, b.myBool);
  EXPECT_EQ(a.myFloat, b.myFloat);
  EXPECT_EQ(a.myDouble, b.myDouble);
  EXPECT_EQ(a.myLong, b.myLong);
  EXPECT_EQ(a.myShort, b.myShort);
  EXPECT_EQ(a.myText, b.myText);
  EXPECT_EQ(a.myRect, b.myRect);
  EXPECT_EQ(a.myPoint, b.myPoint);
  EXPECT_EQ(a.myPosition, b.myPosition);
  EXPECT_EQ(a.myInner.myCount, b.myInner.myCount);
  EXPECT_EQ(a.myNumbers, b.myNumbers);
  EXPECT_EQ(a.myWords, b.myWords);
  EXPECT_EQ(a.myAttribute, b.myAttribute);
}

TEST(XmlSerialize, FileRoundTripRestoresEveryMember) {
  CTempDir dir;
  CLogCapture log;
  const CEverything saved = Filled();
  XmlSave(saved, "object.xml", "Object");
  const std::string text = ReadFile("object.xml");
  // The saved text begins with the root tag carrying the attribute, followed by each element with
  // its content on a line of its own, indented two spaces per level.
  EXPECT_EQ(0u, text.find("<Object attribute=\"77\" >\n  <int>\n    -42\n  </int>\n")) << text;
  // A rectangle is written as attributes in the order h, w, x, y, with an empty body.
  EXPECT_NE(std::string::npos, text.find("  <rect h=\"40\" w=\"30\" x=\"1\" y=\"-2\" >\n  </rect>\n"))
      << text;

  // Loading under another root name gives the same object, so the root's name is not matched.
  for (const char* rootName : {"Object", "SomethingElse"}) {
    CEverything loaded;
    XmlLoad(loaded, "object.xml", rootName);
    ExpectSame(saved, loaded);
  }
  // gtest builds the message only when the check fails, so front() is never taken on an empty
  // list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();

  // Saving over a longer file truncates it.
  XmlSave(CEverything(), "object.xml", "Object");
  XmlSave(CEverything(), "fresh.xml", "Object");
  // Matching a fresh save shows that no bytes of the longer file remain.
  EXPECT_EQ(ReadFile("fresh.xml"), ReadFile("object.xml"));
}

TEST(XmlSerialize, CrLfFileLoadsLikeLfFile) {
  CTempDir dir;
  XmlSave(Filled(), "lf.xml", "Object");
  WriteFile("crlf.xml", testing::WithCrLf(ReadFile("lf.xml")));
  CEverything loaded;
  XmlLoad(loaded, "crlf.xml", "Object");
  ExpectSame(Filled(), loaded);
}

TEST(XmlSerialize, MissingFileOrElementsKeepDefaults) {
  CTempDir dir;
  CLogCapture log;
  CEverything kept = Filled();
  // A missing file leaves every member as it was.
  XmlLoad(kept, "absent.xml", "Object");
  ExpectSame(Filled(), kept);

  WriteFile("empty.xml", "<Object>\n</Object>\n");
  // A root with no children reads nothing, so every member keeps its value.
  XmlLoad(kept, "empty.xml", "Object");
  CEverything expected = Filled();
  ExpectSame(expected, kept);  // lists read nothing, so they keep their values too
  EXPECT_TRUE(log.lines.empty());

  // A file that cannot be created is not written and nothing breaks.
  XmlSave(Filled(), "no_such_folder/object.xml", "Object");
  // ReadFile is expected to give "" for the path that was never created.
  EXPECT_EQ("", ReadFile("no_such_folder/object.xml"));
}

// Reads the member from a one-element tree holding text; returns the value.
template <class T>
T ReadFrom(const std::string& text, T initial) {
  // Builds a root with one child "v" holding the raw text. Read is called only when HasChild finds
  // "v", so the result shows what Read did with that text.
  CXmlNode root;
  root.SetName("root");
  CXmlNode* child = new CXmlNode;
  child->SetName("v");
  child->SetRawContent(text);
  root.AddChild(child);
  CXmlFileSys filesys(&root, CXmlFileSys::READING);
  T value = initial;
  if (filesys.HasChild("v")) filesys.Read(value, "v");
  return value;
}

TEST(XmlSerialize, TextThatDoesNotParseLeavesTheMember) {
  // Leading blanks are skipped and trailing junk ends the number, so "12abc" gives 12. Text that
  // starts with no number, empty text and a value beyond int's range all leave 7.
  EXPECT_EQ(7, ReadFrom<int>("abc", 7));
  EXPECT_EQ(7, ReadFrom<int>("", 7));
  EXPECT_EQ(12, ReadFrom<int>("  12", 7));
  EXPECT_EQ(12, ReadFrom<int>("12abc", 7));
  EXPECT_EQ(7, ReadFrom<int>("99999999999", 7));
  EXPECT_TRUE(ReadFrom<bool>("1", false));
  EXPECT_FALSE(ReadFrom<bool>("0", true));
  // Bools parse as numbers, so the words "true" and "false" leave the initial value.
  EXPECT_FALSE(ReadFrom<bool>("true", false));
  EXPECT_TRUE(ReadFrom<bool>("false", true));
  EXPECT_TRUE(ReadFrom<bool>("2", true));
  EXPECT_EQ(1.5f, ReadFrom<float>("x1", 1.5f));
  EXPECT_EQ(0.25, ReadFrom<double>("0.25", 1.0));
  EXPECT_EQ(5u, ReadFrom<unsigned int>("many", 5u));
  EXPECT_EQ("  kept blanks ", ReadFrom<std::string>("  kept blanks ", "x"));
}

TEST(XmlSerialize, ValueTextForms) {
  // Each node's content shows a text form: bools as 1 and 0, floats with six significant digits,
  // large doubles in exponent form, and strings unchanged, entity text included.
  const struct {
    CXmlNode* node;
    const char* text;
  } cases[] = {
      {XmlConvertFrom(true, "b"), "1"},
      {XmlConvertFrom(false, "b"), "0"},
      {XmlConvertFrom(-3, "i"), "-3"},
      {XmlConvertFrom(1.23456789f, "f"), "1.23457"},
      {XmlConvertFrom(1e20, "d"), "1e+20"},
      {XmlConvertFrom(static_cast<unsigned short>(65535), "u"), "65535"},
      {XmlConvertFrom(std::string("&lt; stays"), "s"), "&lt; stays"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, c.node->GetContent());
    // The nodes from XmlConvertFrom belong to the test and are deleted here.
    delete c.node;
  }
  // Six significant digits: a float reads back rounded.
  EXPECT_EQ(1.23457f, ReadFrom<float>("1.23457", 0.0f));
}

TEST(XmlSerialize, StringsThroughAFile) {
  CTempDir dir;
  const struct {
    const char* saved;
    const char* loaded;
  } cases[] = {
      {"plain", "plain"},
      {"<tag> & \"quotes\" > 'apostrophes'", "<tag> & \"quotes\" > 'apostrophes'"},
      {"&lt;", "&lt;"},
      // Blanks at the ends are written but trimmed by the reader.
      {"  padded  ", "padded"},
      // The reader turns these entity texts into their characters.
      {"&amp;", "&"},
      {"&quot;", "\""},
  };
  for (const auto& c : cases) {
    // Writing an empty CInner supplies a root named "r", to which the string child is then added.
    CInner unused;
    std::string value = c.saved;
    CXmlNode* root = XmlSerialize(unused, "r");
    root->AddChild(XmlConvertFrom(value, "s"));
    // The tree goes through a real file, so the writer's escaping and the reader's trimming and
    // entity handling both apply.
    XmlWriteTree(root, "s.xml");
    delete root;
    CXmlNode* back = XmlReadTree("s.xml");
    // ASSERT ends this case before filesys is built on a tree that failed to read.
    ASSERT_NE(nullptr, back);
    CXmlFileSys filesys(back, CXmlFileSys::READING);
    std::string loaded = "unset";
    filesys.Read(loaded, "s");
    EXPECT_EQ(c.loaded, loaded) << c.saved;
    delete back;
  }
}

// A tree with the children a, b, c (each holding its letter's number).
CXmlNode* Abc() {
  // The children are added in the order a, b, c, which is the order the ordered lookup below
  // walks.
  CXmlNode* root = new CXmlNode;
  root->SetName("node");
  root->AddChild(XmlConvertFrom(1, "a"));
  root->AddChild(XmlConvertFrom(2, "b"));
  root->AddChild(XmlConvertFrom(3, "c"));
  return root;
}

// The two warnings the lookup cases expect, ending with the source file and line that each case
// sets.
const char* const ORDER =
    "Xml warning a child node wasn't in the place it should be, order fucked up in node: node in "
    "file: here.cpp at line 12";
const char* const NONE_LEFT =
    "Xml warning, ain't no childs left in the current node: node in file: here.cpp at line 12";

TEST(XmlFileSys, OrderedLookupAndItsWarnings) {
  // Each case reads its names in turn and lists the warnings in the order they are logged. In {a,
  // b, c, a} the cursor is past c, so the fourth read first warns that no children are left, then
  // finds a earlier and warns that it is out of place.
  const struct {
    std::vector<const char*> reads;
    std::vector<int> values;
    std::vector<const char*> warnings;
  } cases[] = {
      {{"a", "b", "c"}, {1, 2, 3}, {}},
      // Second first: the cursor stays on b, so a is out of place as well.
      {{"b", "a"}, {2, 1}, {ORDER, ORDER}},
      // A child found by search keeps the cursor on it.
      {{"b", "b", "c"}, {2, 2, 3}, {ORDER}},
      // One more than there are, found earlier.
      {{"a", "b", "c", "a"}, {1, 2, 3, 1}, {NONE_LEFT, ORDER}},
      // A missing element: nothing found, nothing logged.
      {{"a", "zzz"}, {1, -1}, {}},
  };
  for (const auto& c : cases) {
    CXmlNode* root = Abc();
    CXmlFileSys filesys(root, CXmlFileSys::READING);
    // The file and line set here appear at the end of every warning.
    filesys.SetSourceFile("here.cpp");
    filesys.SetSourceLine(12);
    // The capture starts after the CXmlFileSys is built, so only warnings from the reads are
    // compared.
    CLogCapture log;
    std::vector<int> values;
    for (const char* name : c.reads) {
      // Resetting to -1 before each read makes a name that was not found show as -1.
      int value = -1;
      filesys.Read(value, name);
      values.push_back(value);
    }
    EXPECT_EQ(c.values, values);
    ASSERT_EQ(c.warnings.size(), log.lines.size());
    for (size_t i = 0; i < c.warnings.size(); ++i) {
      EXPECT_EQ(c.warnings[i], log.lines[i]);
      EXPECT_EQ(CLogger::LEVEL_NORMAL, log.levels[i]);
    }
    delete root;
  }
}

// With the cursor still on a, "c" is found further on, and a name absent from the node gives
// false.
TEST(XmlFileSys, HasChildLooksAtTheCursorThenEverywhere) {
  CXmlNode* root = Abc();
  CXmlFileSys filesys(root, CXmlFileSys::READING);
  EXPECT_TRUE(filesys.HasChild("a"));
  EXPECT_TRUE(filesys.HasChild("c"));
  EXPECT_FALSE(filesys.HasChild("d"));
  delete root;
}

TEST(XmlFileSys, ReadListRepeatsTheLastGoodValue) {
  CXmlNode root;
  root.SetName("r");
  for (const char* t : {"x", "4", "oops", "6"}) {
    CXmlNode* n = new CXmlNode;
    n->SetName("n");
    n->SetRawContent(t);
    root.AddChild(n);
  }
  root.AddChild(XmlConvertFrom(100, "other"));
  CXmlFileSys filesys(&root, CXmlFileSys::READING);
  // ReadList appends to what the list already holds. "x" does not parse and adds 0, "4" adds 4,
  // "oops" repeats the 4, and "6" adds 6, giving {1, 0, 4, 4, 6}; the child "other" is not
  // collected.
  std::vector<int> numbers = {1};
  filesys.ReadList(numbers, "n");
  EXPECT_EQ((std::vector<int>{1, 0, 4, 4, 6}), numbers);
}

TEST(XmlFileSys, NodesAndAttributesWhenWriting) {
  CXmlNode root;
  root.SetName("root");
  CXmlFileSys filesys(&root, CXmlFileSys::WRITING);
  filesys.SetSourceFile("w.cpp");
  filesys.SetSourceLine(3);
  CLogCapture log;
  filesys.StartNode("group");
  filesys.AddAttribute("k", CAnyContainer(1));
  // A second "k" attribute on the same node leaves the first value, 1.
  filesys.AddAttribute("k", CAnyContainer(2));
  // The wrong name logs one warning, yet "group" is still closed, so "top" lands on root.
  filesys.EndNode("grupe");
  filesys.AddAttribute("top", CAnyContainer(std::string("yes")));
  // Ending more nodes than were started stays on the context's node.
  filesys.EndNode("root");
  // After the extra EndNode("root"), which logs nothing, root is still current, so "second"
  // becomes its second child.
  filesys.StartNode("second");
  filesys.EndNode("second");

  ASSERT_EQ(1u, log.lines.size());
  EXPECT_EQ(
      "Xml warning, trying to end a different node: grupe should end: group in file: w.cpp at "
      "line 3",
      log.lines[0]);
  ASSERT_EQ(2, root.GetChildCount());
  EXPECT_EQ("group", root.GetChild(0)->GetName());
  EXPECT_EQ(1, AnyCast<int>(root.GetChild(0)->GetAttributeValue("k")));
  EXPECT_EQ("second", root.GetChild(1)->GetName());
  EXPECT_TRUE(root.HasAttribute("top"));
  EXPECT_FALSE(root.GetChild(0)->HasAttribute("top"));
}

TEST(XmlSerialize, RectanglesAndPointsReadWhatIsPresent) {
  CXmlNode node;
  node.SetName("r");
  // Attributes that are present and parse are read, and the others keep their values. x = 5 and w
  // = 50 are taken, "tall" leaves h at 4 and the absent y leaves 2.
  node.AddAttribute("x", CAnyContainer(std::string("5")));
  node.AddAttribute("w", CAnyContainer(std::string("50")));
  node.AddAttribute("h", CAnyContainer(std::string("tall")));
  CRect rect(1, 2, 3, 4);
  XmlDeserialize(&node, rect);
  EXPECT_EQ(CRect(5, 2, 50, 4), rect);

  CVector2<int> point(7, 8);
  // A point reads only x from the same node; its y is absent and stays 8.
  XmlDeserialize(&node, point);
  EXPECT_EQ(CVector2<int>(5, 8), point);

  // A float vector is written as two attributes with no child elements, and it reads back exactly.
  CXmlNode* written = XmlSerialize(CVector2<float>(0.5f, -1.0f), "p");
  EXPECT_EQ(0, written->GetChildCount());
  ASSERT_EQ(2, written->GetAttributeCount());
  CVector2<float> back;
  XmlDeserialize(written, back);
  EXPECT_EQ(CVector2<float>(0.5f, -1.0f), back);
  delete written;
}

// An address can be written, but there is no way to read one.
template <class T, class = void>
struct CanRead : std::false_type {};
// The specialization matches only when XmlConvertTo(const CXmlNode*, T&) is well formed and
// returns void, so CanRead is true exactly for types with such a reader.
template <class T>
struct CanRead<T, decltype(XmlConvertTo(static_cast<const CXmlNode*>(nullptr), std::declval<T&>()))>
    : std::true_type {};
static_assert(CanRead<int>::value, "ints are read");
static_assert(!CanRead<void*>::value, "addresses are never read");
static_assert(!CanRead<const void*>::value, "addresses are never read");

TEST(XmlSerialize, AddressesAreWrittenOnly) {
  int target = 0;
  // Writing an address yields some non-empty text. The text itself is not checked.
  CXmlNode* node = XmlConvertFrom(static_cast<const void*>(&target), "p");
  EXPECT_FALSE(node->GetContent().empty());
  delete node;
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

struct TreeFileCase {
  const char* what;
  std::string content;
  std::string tree;     // the root's name and content and its first child's, "" for no tree
  std::string logLine;  // the one line logged, "" for none
  // The level is checked only when logLine is set.
  int level;
};

TEST(XmlReadTree, OtherEditorsAndCutFiles) {
  // Builds the UTF-16 text as the mark FF FE followed by each ASCII character and then a zero
  // byte.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("<a>x</a>\n")) utf16 += std::string{c, '\0'};
  // A file cut short still gives the tree read so far and one warning naming the innermost open
  // element; a cut end tag counts as inside its element. Lone CRs end lines the way LFs do. A file
  // with no element gives no tree and one warning.
  const TreeFileCase cases[] = {
      {"complete", "<a>\n<b>x</b>\n</a>\n", "a:/b:x", "", 0},
      {"UTF-8 mark", "\xEF\xBB\xBF<a>\n<b>x</b>\n</a>\n", "a:/b:x", "", 0},
      {"lone CR", "<a>\r<b>x</b>\r</a>\r", "a:/b:x", "", 0},
      {"ends inside the root", "<a>\n<b>x</b>\n", "a:/b:x",
       "Xml warning, the file ends inside the open element: a in file: tree.xml", CLogger::LEVEL_NORMAL},
      {"ends inside a child", "<a>\n<b>x", "a:/b:",
       "Xml warning, the file ends inside the open element: b in file: tree.xml", CLogger::LEVEL_NORMAL},
      {"ends inside an end tag", "<a>\n<b>x</b>\n</a", "a:/b:x",
       "Xml warning, the file ends inside the open element: a in file: tree.xml", CLogger::LEVEL_NORMAL},
      {"UTF-16", utf16, "", "CXmlParser::ParseFile - \"tree.xml\" is UTF-16 little-endian text",
       CLogger::LEVEL_ERROR},
      // A file read whole without an element gives nothing: said once.
      {"empty", "", "", "Xml warning, the file holds no element: tree.xml", CLogger::LEVEL_WARNING},
      {"blank lines", "\n  \n\t\n", "", "Xml warning, the file holds no element: tree.xml", CLogger::LEVEL_WARNING},
      {"a comment only", "<!-- nothing here -->\n", "", "Xml warning, the file holds no element: tree.xml",
       CLogger::LEVEL_WARNING},
      {"text only", "not xml at all\n", "", "Xml warning, the file holds no element: tree.xml",
       CLogger::LEVEL_WARNING},
      // Bytes from the file are quoted escaped and short.
      {"an element named by random bytes", "<\x01\x9b" + std::string(300, 'z') + ">", "\x01\x9b" + std::string(300, 'z') + ":",
       "Xml warning, the file ends inside the open element: \\x01\\x9b" + std::string(56, 'z') +
           "... in file: tree.xml",
       CLogger::LEVEL_NORMAL},
  };
  CTempDir dir;
  for (const TreeFileCase& c : cases) {
    WriteFile("tree.xml", c.content);
    CLogCapture log;
    // The test owns the returned root. Deleting nullptr is allowed, so the cases with no tree need
    // no branch.
    CXmlNode* root = XmlReadTree("tree.xml");
    std::string tree;
    if (root != nullptr) {
      tree = root->GetName() + ":" + root->GetContent();
      if (root->GetChildCount() > 0) tree += "/" + root->GetChild(0)->GetName() + ":" + root->GetChild(0)->GetContent();
    }
    delete root;
    EXPECT_EQ(c.tree, tree) << c.what;
    if (c.logLine.empty()) {
      EXPECT_TRUE(log.lines.empty()) << c.what;
    } else {
      ASSERT_EQ(1u, log.lines.size()) << c.what;
      // find returning 0 means the logged line begins with the expected text, so more may follow
      // it.
      EXPECT_EQ(0u, log.lines[0].find(c.logLine)) << c.what << ": " << log.lines[0];
      EXPECT_EQ(c.level, log.levels[0]) << c.what;
    }
  }
  // A missing file is no news.
  CLogCapture log;
  EXPECT_EQ(nullptr, XmlReadTree("absent.xml"));
  EXPECT_TRUE(log.lines.empty());
}

// An object loaded from an empty file keeps its values, and the file is
// named in one warning; a missing file stays silent.
TEST(XmlLoad, AnEmptyFileIsWarnedAboutOnce) {
  CTempDir dir;
  WriteFile("empty.xml", "");
  CEverything object;
  object.myInt = 17;
  CLogCapture log;
  // Reading the empty file warns once and leaves myInt at 17.
  XmlLoad(object, "empty.xml", "Root");
  EXPECT_EQ(17, object.myInt);
  ASSERT_EQ(1u, log.lines.size());
  EXPECT_EQ("Xml warning, the file holds no element: empty.xml", log.lines[0]);
  EXPECT_EQ(CLogger::LEVEL_WARNING, log.levels[0]);
  // The missing file adds no line, so the count stays at 1.
  XmlLoad(object, "absent.xml", "Root");
  EXPECT_EQ(1u, log.lines.size());
}

TEST(XmlFileSys, WarningsQuoteNodeNamesEscaped) {
  CXmlNode root;
  // The quoted name shows the newline and the \x7f byte as \x escapes and is cut after 9 + 49 = 58
  // source bytes, the same 58 kept in the tree test (2 bytes + 56 'z').
  root.SetName(std::string("odd\nname\x7f", 9) + std::string(200, 'n'));
  CXmlNode* first = new CXmlNode;
  first->SetName("a");
  root.AddChild(first);
  CXmlNode* second = new CXmlNode;
  second->SetName("b");
  root.AddChild(second);
  CXmlFileSys filesys(&root, CXmlFileSys::READING);
  CLogCapture log;
  EXPECT_EQ(second, filesys.FindChild("b"));
  ASSERT_EQ(1u, log.lines.size());
  const std::string expected = "Xml warning a child node wasn't in the place it should be, order fucked up in node: "
                               "odd\\x0aname\\x7f" + std::string(49, 'n') + "... in file:  at line 0";
  EXPECT_EQ(expected, log.lines[0]);
}

}  // namespace
}  // namespace vorn
