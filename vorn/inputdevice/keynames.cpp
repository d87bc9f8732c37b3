/*
 * Maps key codes to names and back through one table, built on first use from a list of named keys
 * plus generated ranges for printable characters, world keys and function keys.
 */
#include "vorn/inputdevice/keynames.h"

#include <map>
#include <vector>

namespace vorn {

namespace {

struct NamedKey {
  int code;
  const char* name;
};

// Each entry pairs a code with its name; codes neither listed here nor in the ranges below have no
// name.
const NamedKey theNamedKeys[] = {
    {8, "backspace"},     {9, "tab"},          {12, "clear"},        {13, "return"},
    {19, "pause"},        {27, "escape"},      {32, "space"},        {127, "delete"},
    {96, "backquote"},    {256, "[0]"},        {257, "[1]"},         {258, "[2]"},
    {259, "[3]"},         {260, "[4]"},        {261, "[5]"},         {262, "[6]"},
    {263, "[7]"},         {264, "[8]"},        {265, "[9]"},         {266, "[.]"},
    {267, "[/]"},         {268, "[*]"},        {269, "[-]"},         {270, "[+]"},
    {271, "enter"},       {272, "equals"},     {273, "up"},          {274, "down"},
    {275, "right"},       {276, "left"},       {277, "insert"},      {278, "home"},
    {279, "end"},         {280, "page_up"},    {281, "page_down"},   {300, "numlock"},
    {301, "caps_lock"},   {302, "scroll_lock"}, {303, "right_shift"}, {304, "left_shift"},
    {305, "right_ctrl"},  {306, "left_ctrl"},  {307, "right_alt"},   {308, "left_alt"},
    {309, "right_meta"},  {310, "left_meta"},  {311, "left_super"},  {312, "right_super"},
    {313, "alt_gr"},      {314, "compose"},    {315, "help"},        {316, "print_screen"},
    {317, "sys_req"},     {318, "break"},      {319, "menu"},        {320, "power"},
    {321, "euro"},        {322, "undo"},
};

// Built on first use: code -> name ("" for none) and name -> code.
class CKeyNameTable {
 public:
  CKeyNameTable() : myNames(KEY_CODE_COUNT) {
    for (const NamedKey& key : theNamedKeys) Add(key.code, key.name);
    // Single characters name the key of their ASCII code; "%" does not.
    for (int c = 33; c <= 64; ++c)
      if (c != '%') Add(c, std::string(1, static_cast<char>(c)));
    // Codes 91 to 95 and the letters a to z name themselves as well.
    for (int c = 91; c <= 95; ++c) Add(c, std::string(1, static_cast<char>(c)));
    for (int c = 'a'; c <= 'z'; ++c) Add(c, std::string(1, static_cast<char>(c)));
    // Example: world_0 is code 160 and world_95 is code 255.
    for (int n = 0; n <= 95; ++n) Add(160 + n, "world_" + std::to_string(n));
    // f1 is code 282 and f15 is code 296.
    for (int n = 1; n <= 15; ++n) Add(281 + n, "f" + std::to_string(n));
  }

  int Code(const std::string& name) const {
    std::map<std::string, int>::const_iterator i = myCodes.find(name);
    // An unknown name gives 0.
    return i == myCodes.end() ? 0 : i->second;
  }

  const std::string* Name(int code) const {
    // Null for codes outside the table or without a name.
    if (code < 0 || code >= KEY_CODE_COUNT || myNames[code].empty()) return nullptr;
    return &myNames[code];
  }

 private:
  void Add(int code, const std::string& name) {
    // Writes both directions; a later Add for the same code replaces its name, while the old name
    // still maps to that code.
    myNames[code] = name;
    myCodes[name] = code;
  }

  std::vector<std::string> myNames;
  std::map<std::string, int> myCodes;
};

const CKeyNameTable& Table() {
  // Constructed once, on the first call.
  static const CKeyNameTable theTable;
  return theTable;
}

}  // namespace

int NameToKey(const std::string& name) { return Table().Code(name); }

std::string KeyToName(int key) {
  const std::string* name = Table().Name(key);
  // Codes without a name read as "unknown key".
  return name != nullptr ? *name : std::string("unknown key");
}

}  // namespace vorn
