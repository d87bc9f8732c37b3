// The XML reader and writer: snippets with the trees they give and the text
// trees are written as, the reader's quirks among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "support/tempdir.h"
#include "support/textencoding.h"
#include "support/xmltext.h"
#include "vorn/utils/xml/cxmlfilesys.h"
#include "vorn/utils/xml/cxmlnode.h"
#include "vorn/utils/xml/cxmlparser.h"
#include "vorn/utils/xml/cxmltreebuilder.h"
#include "vorn/utils/xml/cxmlwriter.h"

namespace vorn {
namespace {

// A compact picture of a tree: name[attr=value,...]{content}(children).
// Attributes are shown in their stored order, names and values bracketed so
// that blanks and quotes are visible.
std::string Dump(const CXmlNode* node) {
  if (node == nullptr) return "null";
  std::string s = "<" + node->GetName() + ">";
  if (node->GetAttributeCount() > 0) {
    s += "[";
    for (int i = 0; i < node->GetAttributeCount(); ++i) {
      if (i) s += ",";
      s += "<" + node->GetAttributeName(i) + ">=<" + node->GetAttributeValue(i).GetString() + ">";
    }
    s += "]";
  }
  if (!node->GetContent().empty()) s += "{" + node->GetContent() + "}";
  if (node->GetChildCount() > 0) {
    s += "(";
    for (int i = 0; i < node->GetChildCount(); ++i) s += Dump(node->GetChild(i));
    s += ")";
  }
  return s;
}

std::string ParseAndDump(const std::string& text) { return Dump(testing::ParseXmlText(text).get()); }

std::string Write(const CXmlNode* root) {
  std::ostringstream out;
  CXmlWriter writer;
  writer.WriteTree(root, out);
  return out.str();
}

TEST(XmlParser, SnippetsGiveTheseTrees) {
  const struct {
    const char* text;
    const char* tree;
  } cases[] = {
      {"<a>hello</a>", "<a>{hello}"},
      {"<r><c x=\"5\"/></r>", "<r>(<c>[<x>=<5\">])"},
      // Blanks next to "<" and ">" and at line ends go; inner ones stay.
      {"  <a>   hello  world   </a>  ", "<a>{hello  world}"},
      // Lines are joined with nothing between them.
      {"<a>foo\nbar</a>", "<a>{foobar}"},
      // Only the last piece of text of an element stays.
      {"<a>one<b/>two</a>", "<a>{two}(<b>)"},
      // Attributes in name order; a repeated name keeps its first value.
      {"<a z=\"1\" b=\"2\" z=\"3\">", "<a>[<b>=<2>,<z>=<1>]"},
      // The first and last characters of a value go, whatever they are.
      {"<a v='single'>", "<a>[<v>=<single>]"},
      {"<a v=1>", "<a>[<v>=<>]"},
      {"<a v=12>", "<a>[<v>=<>]"},
      {"<a v=123>", "<a>[<v>=<2>]"},
      {"<a v=\"\">", "<a>[<v>=<>]"},
      // Blanks inside quotes belong to the value.
      {"<a v=\"x y\" w=\"2\">", "<a>[<v>=<x y>,<w>=<2>]"},
      // Self-closing forms: "/" right after a value stays open and the value
      // keeps its closing quote; with a blank the element closes but its
      // name keeps a blank; without attributes likewise.
      {"<r><a x=\"1\"/><b/></r>", "<r>(<a>[<x>=<1\">](<b>))"},
      {"<r><a x=\"1\" /><b/></r>", "<r>(<a >[<x>=<1>]<b>)"},
      {"<r><a/><b /></r>", "<r>(<a><b >)"},
      // Two blanks before an attribute leave one on the element name.
      {"<a  x=\"1\"></a>", "<a >[<x>=<1>]"},
      // A tag split over two lines loses the blank between its attributes.
      {"<a x=\"1\"\n y=\"2\">", "<a>[<x>=<1\"y=\"2>]"},
      // Entities are decoded in content, in the order lt gt amp apos quot,
      // each step resuming at the character it put in; never in values.
      {"<a>&lt;b&gt; &apos;&quot;</a>", "<a>{<b> '\"}"},
      {"<a>&amp;lt;</a>", "<a>{&lt;}"},
      {"<a>&amp;amp;</a>", "<a>{&}"},
      {"<a>&amp;quot;</a>", "<a>{\"}"},
      {"<a v=\"&amp;&lt;\">", "<a>[<v>=<&amp;&lt;>]"},
      // Comments: skipped up to the first ">", the rest is text.
      {"<a><!-- note --></a>", "<a>"},
      {"<a><!-- x > y --></a>", "<a>{y -->}"},
      // A declaration is an element that is never closed.
      {"<?xml version=\"1.0\"?>\n<root>t</root>", "<?xml>[<version>=<1.0\">](<root>{t})"},
      // End tags are not compared with the open element.
      {"<a><b></c>x</a>", "<a>{x}(<b>)"},
      // A second top-level element, with what is inside it, is dropped;
      // so are end tags with nothing open.
      {"<a/><b><c/></b>", "<a>"},
      {"</x><a>t</a></a></a>", "<a>{t}"},
      // Attributes with no element name in front: the tag is dropped and its
      // attributes do not reach the next element.
      {"<r><x=\"1\"><b/></r>", "<r>(<b>)"},
      {"<>text", "null"},
      {"", "null"},
      {"just text", "null"},
      // An unfinished tag at the end is dropped.
      {"<a><b x=\"1\"", "<a>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.tree, ParseAndDump(c.text)) << c.text;
}

TEST(XmlParser, CrLfLinesReadAsLfLines) {
  const std::string lf = "<a x=\"1\">\n  one\n  two\n  <b/>\n</a>\n";
  EXPECT_EQ("<a>[<x>=<1>]{onetwo}(<b>)", ParseAndDump(lf));
  EXPECT_EQ(ParseAndDump(lf), ParseAndDump(testing::WithCrLf(lf)));
}

// Records the parser's events.
class CEventRecorder : public IXmlHandler {
 public:
  void StartDocument() override { events.push_back("start-document"); }
  void EndDocument() override { events.push_back("end-document"); }
  void Text(const std::string& content) override { events.push_back("text " + content); }
  void StartElement(const std::string& name, const XmlAttributes& attributes) override {
    std::string e = "start " + name;
    for (const auto& a : attributes) e += " " + a.first + "=" + a.second.GetString();
    events.push_back(e);
  }
  void EndElement(const std::string& name) override { events.push_back("end " + name); }
  std::vector<std::string> events;
};

TEST(XmlParser, ReportsEventsInOrder) {
  testing::CTempDir dir;
  testing::WriteFile("events.xml", "<a k=\"v\">\n  hi\n  <b/>\n</a>\ntrailing");
  CEventRecorder recorder;
  CXmlParser parser;
  parser.SetHandler(&recorder);
  parser.ParseFile("events.xml");
  const std::vector<std::string> expected = {"start-document", "start a k=v", "text hi",
                                             "start b",        "end b",       "end a",
                                             "end-document"};
  EXPECT_EQ(expected, recorder.events);
}

TEST(XmlParser, MissingOrUnnamedFileGivesAnEmptyDocument) {
  testing::CTempDir dir;
  for (const char* name : {"", "no_such_file.xml"}) {
    CEventRecorder recorder;
    CXmlParser parser;
    parser.SetHandler(&recorder);
    parser.ParseFile(name);
    EXPECT_EQ((std::vector<std::string>{"start-document", "end-document"}), recorder.events)
        << name;

    CXmlParser again;
    CXmlTreeBuilder builder;
    again.SetHandler(&builder);
    again.ParseFile(name);
    EXPECT_EQ(nullptr, builder.GetRoot()) << name;
  }
}

TEST(XmlParser, DeepAndLongOneLineDocuments) {
  const int depth = 200000;
  std::string deep;
  for (int i = 0; i < depth; ++i) deep += "<a>";
  deep += "core";
  std::unique_ptr<CXmlNode> root = testing::ParseXmlText(deep);
  ASSERT_NE(nullptr, root);
  int levels = 1;
  const CXmlNode* node = root.get();
  while (node->GetChildCount() == 1) {
    node = node->GetChild(0);
    ++levels;
  }
  EXPECT_EQ(depth, levels);
  root.reset();  // without recursion

  // The writer walks a deep tree without recursion as well (kept smaller:
  // the indentation makes its text grow with the square of the depth).
  root = testing::ParseXmlText(deep.substr(deep.size() - 3 * 3000 - 4) + "</a>");
  ASSERT_NE(nullptr, root);
  const std::string written = Write(root.get());  // two tags per level and the content
  EXPECT_EQ(6001, std::count(written.begin(), written.end(), '\n'));
  EXPECT_NE(std::string::npos, written.find(std::string(2 * 3000, ' ') + "core\n"));

  std::string wide = "<r>";
  for (int i = 0; i < 100000; ++i) wide += "<e v=\"" + std::to_string(i) + "\">" + "t</e>";
  wide += "</r>";
  root = testing::ParseXmlText(wide);
  ASSERT_NE(nullptr, root);
  ASSERT_EQ(100000, root->GetChildCount());
  EXPECT_EQ("99999", root->GetChild(99999)->GetAttributeValue("v").GetString());

  // One tag with very many attributes.
  std::string many = "<a";
  for (int i = 0; i < 50000; ++i) many += " k" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  many += ">";
  root = testing::ParseXmlText(many);
  ASSERT_NE(nullptr, root);
  EXPECT_EQ("a", root->GetName());
  EXPECT_EQ(50000, root->GetAttributeCount());
  EXPECT_EQ("49999", root->GetAttributeValue("k49999").GetString());
}

TEST(XmlNode, AttributesAndChildren) {
  CXmlNode node;
  node.AddAttribute("b", CAnyContainer(std::string("2")));
  node.AddAttribute("a", CAnyContainer(1));
  node.AddAttribute("b", CAnyContainer(std::string("ignored")));
  ASSERT_EQ(2, node.GetAttributeCount());
  EXPECT_EQ("b", node.GetAttributeName(0));
  EXPECT_EQ("a", node.GetAttributeName(1));
  EXPECT_EQ("", node.GetAttributeName(2));
  EXPECT_EQ("2", node.GetAttributeValue("b").GetString());
  EXPECT_EQ(1, AnyCast<int>(node.GetAttributeValue(1)));
  EXPECT_FALSE(node.HasAttribute("c"));
  EXPECT_EQ("", node.GetAttributeValue("c").GetString());

  CXmlNode* child = new CXmlNode;
  node.AddChild(child);
  EXPECT_EQ(&node, child->GetParent());
  EXPECT_EQ(child, node.GetChild(0));
  EXPECT_EQ(nullptr, node.GetChild(1));
  EXPECT_EQ(nullptr, node.GetChild(-1));
}

// Attributes read from a file are held as text: they read as a container of
// that text would, and keep the first of two values of one name, also in
// nodes with enough attributes to be looked up through an index.
TEST(XmlNode, AttributesHeldAsText) {
  for (int count : {1, 8, 9, 40}) {
    SCOPED_TRACE(count);
    CXmlNode node;
    for (int i = 0; i < count; ++i) node.AddAttributeText("t" + std::to_string(i), std::to_string(i * 10));
    node.AddAttributeText("t0", "again");
    node.AddAttribute("t0", CAnyContainer(5));
    node.AddAttribute("held", CAnyContainer(5));
    node.AddAttributeText("held", "text");
    ASSERT_EQ(count + 1, node.GetAttributeCount());
    for (int i = 0; i < count; ++i) {
      const std::string name = "t" + std::to_string(i);
      EXPECT_EQ(i, node.FindAttribute(name));
      EXPECT_EQ(name, node.GetAttributeName(i));
      ASSERT_NE(nullptr, node.GetAttributeText(i));
      EXPECT_EQ(std::to_string(i * 10), *node.GetAttributeText(i));
      EXPECT_EQ(typeid(std::string), node.GetAttributeValue(name).GetType());
      EXPECT_EQ(std::to_string(i * 10), AnyCast<std::string>(node.GetAttributeValue(i)));
      int number = -1;
      EXPECT_TRUE(XmlReadAttribute(&node, name, number));
      EXPECT_EQ(i * 10, number);
    }
    EXPECT_EQ(count, node.FindAttribute("held"));
    EXPECT_EQ(nullptr, node.GetAttributeText(count));
    EXPECT_EQ(5, AnyCast<int>(node.GetAttributeValue("held")));
    EXPECT_EQ(-1, node.FindAttribute("absent"));
    std::string text = "kept";
    EXPECT_FALSE(XmlReadAttribute(&node, "absent", text));
    EXPECT_EQ("kept", text);
  }
  // A text that does not parse leaves the value, as the container would.
  CXmlNode node;
  node.AddAttributeText("n", "twelve");
  node.AddAttributeText("s", " padded ");
  int number = 3;
  EXPECT_FALSE(XmlReadAttribute(&node, "n", number));
  EXPECT_EQ(3, number);
  std::string text;
  EXPECT_TRUE(XmlReadAttribute(&node, "s", text));
  EXPECT_EQ(" padded ", text);
}

TEST(XmlWriter, WritesIndentedLinesWithAttributesInNameOrder) {
  CXmlNode root;
  root.SetName("r");
  root.SetContent("hello");
  CXmlNode* c = new CXmlNode;
  c->SetName("c");
  c->AddAttribute("x", CAnyContainer(5));
  root.AddChild(c);
  CXmlNode* d = new CXmlNode;
  d->SetName("d");
  d->AddAttribute("b", CAnyContainer(std::string("2")));
  d->AddAttribute("a", CAnyContainer(std::string("1")));
  c->AddChild(d);
  EXPECT_EQ(
      "<r>\n"
      "  hello\n"
      "  <c x=\"5\" >\n"
      "    <d a=\"1\" b=\"2\" >\n"
      "    </d>\n"
      "  </c>\n"
      "</r>\n",
      Write(&root));

  EXPECT_EQ("<r>{hello}(<c>[<x>=<5>](<d>[<a>=<1>,<b>=<2>]))", ParseAndDump(Write(&root)));

  // The depth is back at 0 after each tree: one writer writes two trees
  // the same way.
  std::ostringstream twice;
  CXmlWriter writer;
  writer.WriteTree(&root, twice);
  writer.WriteTree(&root, twice);
  EXPECT_EQ(Write(&root) + Write(&root), twice.str());
}

TEST(XmlWriter, WhatIsWrittenReadsBackAsItWas) {
  const char* contents[] = {"a<b",       "x > y",         "fish & chips", "say \"hi\"",
                            "<tag/>",     "&lt;",          "&gt;&",        "a&&b;",
                            "it's",       "5 < 6 && 7 > 3", "&",            "&amp"};
  for (const char* text : contents) {
    CXmlNode root;
    root.SetName("r");
    root.SetRawContent(text);
    root.AddAttribute("v", CAnyContainer(std::string(text)));
    std::unique_ptr<CXmlNode> back = testing::ParseXmlText(Write(&root));
    ASSERT_NE(nullptr, back) << text;
    EXPECT_EQ("r", back->GetName()) << text;
    EXPECT_EQ(0, back->GetChildCount()) << text;
    EXPECT_EQ(text, back->GetContent()) << Write(&root);
  }
  // Attribute values are not decoded on reading: "&" and "<" go out and come
  // back as they are, while a quote or ">" (which would end the value or the
  // tag) comes back as its entity but leaves the rest of the file intact.
  CXmlNode root;
  root.SetName("r");
  root.AddAttribute("a", CAnyContainer(std::string("1 & 2 < 3")));
  root.AddAttribute("b", CAnyContainer(std::string("say \"x\" > y")));
  CXmlNode* child = new CXmlNode;
  child->SetName("after");
  root.AddChild(child);
  EXPECT_EQ("<r>[<a>=<1 & 2 < 3>,<b>=<say &quot;x&quot; &gt; y>](<after>)", ParseAndDump(Write(&root)));
}

TEST(XmlNode, SetContentDecodesAndSetRawContentDoesNot) {
  CXmlNode node;
  node.SetContent("&lt;&amp;amp;&quot;");
  EXPECT_EQ("<&\"", node.GetContent());
  node.SetRawContent("&lt;");
  EXPECT_EQ("&lt;", node.GetContent());
}

}  // namespace
}  // namespace vorn
