/*
 * Checks the key-name table both ways: every name gives its code and that code gives the name
 * back, every other code below KEY_CODE_COUNT gives "unknown key", and other texts give code 0.
 * AllKeyNames writes out the expected pairs group by group, each group counted up from a base
 * code.
 */
#include "vorn/inputdevice/keynames.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vorn {
namespace {

// Every key name with its code, written out group by group.
std::vector<std::pair<std::string, int>> AllKeyNames() {
  // Control keys, each named by a word at its ASCII code.
  std::vector<std::pair<std::string, int>> keys = {
      {"backspace", 8}, {"tab", 9},     {"clear", 12}, {"return", 13},
      {"pause", 19},    {"escape", 27}, {"space", 32}, {"delete", 127}};
  const std::string characters = "!\"#$&'()*+,-./0123456789:;<=>?@[\\]^_abcdefghijklmnopqrstuvwxyz";
  // Each character names itself, with its byte value as the code; the cast keeps the code
  // non-negative. The backquote is left out here and gets a word name at 96.
  for (char c : characters) keys.push_back({std::string(1, c), static_cast<unsigned char>(c)});
  keys.push_back({"backquote", 96});
  // world_0 to world_95 take codes 160 to 255.
  for (int n = 0; n <= 95; ++n) keys.push_back({"world_" + std::to_string(n), 160 + n});
  const std::vector<std::string> keypad = {"[0]", "[1]", "[2]", "[3]", "[4]", "[5]",
                                           "[6]", "[7]", "[8]", "[9]", "[.]", "[/]",
                                           "[*]", "[-]", "[+]", "enter", "equals"};
  // Keypad keys count up from 256, so "[0]" is 256 and "equals" is 272.
  for (size_t i = 0; i < keypad.size(); ++i) keys.push_back({keypad[i], 256 + static_cast<int>(i)});
  const std::vector<std::string> cursor = {"up",   "down", "right",   "left",     "insert",
                                           "home", "end",  "page_up", "page_down"};
  // Cursor keys take 273 to 281; the function keys then start at 282, since f1 is 281 + 1, and end
  // at 296.
  for (size_t i = 0; i < cursor.size(); ++i) keys.push_back({cursor[i], 273 + static_cast<int>(i)});
  for (int n = 1; n <= 15; ++n) keys.push_back({"f" + std::to_string(n), 281 + n});
  const std::vector<std::string> modifiers = {
      "numlock",   "caps_lock", "scroll_lock", "right_shift", "left_shift",
      "right_ctrl", "left_ctrl", "right_alt",  "left_alt",    "right_meta",
      "left_meta", "left_super", "right_super", "alt_gr",     "compose"};
  // Modifier keys take 300 to 314, and the others 315 to 322.
  for (size_t i = 0; i < modifiers.size(); ++i)
    keys.push_back({modifiers[i], 300 + static_cast<int>(i)});
  const std::vector<std::string> others = {"help", "print_screen", "sys_req", "break",
                                           "menu", "power",        "euro",    "undo"};
  for (size_t i = 0; i < others.size(); ++i) keys.push_back({others[i], 315 + static_cast<int>(i)});
  return keys;
}

TEST(KeyNamesTest, EveryNameRoundTripsThroughItsCode) {
  const std::vector<std::pair<std::string, int>> keys = AllKeyNames();
  // 8 control keys, 62 characters, backquote, 96 world keys, 17 keypad, 9 cursor, 15 function, 15
  // modifier and 8 other keys make 231.
  ASSERT_EQ(keys.size(), 231u);
  std::set<int> named;
  for (const auto& key : keys) {
    EXPECT_EQ(NameToKey(key.first), key.second) << key.first;
    EXPECT_EQ(KeyToName(key.second), key.first) << key.second;
    EXPECT_EQ(KeyToName(NameToKey(key.first)), key.first);
    named.insert(key.second);
  }
  // Equal sizes mean no code was named twice.
  EXPECT_EQ(named.size(), keys.size()) << "two names share a code";
  // Every other code in the table is nameless.
  for (int code = 0; code < KEY_CODE_COUNT; ++code) {
    if (named.count(code) == 0) {
      EXPECT_EQ(KeyToName(code), "unknown key") << code;
    }
  }
}

TEST(KeyNamesTest, OtherTextsAndCodesAreUnknown) {
  const std::vector<std::string> texts = {
      "", "%", "A", "Z", "{", "|", "}", "~", "Escape", "ESCAPE", " escape", "escape ",
      "f0", "f16", "world_96", "world_-1", "[10]", "[[", "]a", "left ctrl", "escape\r",
      std::string(1, '\0'), std::string("a\0", 2), "unknown key"};
  // Case, blanks, out-of-range numbers, an embedded NUL and the fallback text itself all fail to
  // match, and 0 stands for no key.
  for (const std::string& text : texts) EXPECT_EQ(NameToKey(text), 0) << "'" << text << "'";
  for (int code : {0, 37, 65, 90, 123, 126, 128, 159, 297, 299, 323, 324, -1, INT_MIN, INT_MAX})
    EXPECT_EQ(KeyToName(code), "unknown key") << code;
}

}  // namespace
}  // namespace vorn
