#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "layering/includescan.h"
#include "layering/layerrules.h"
#include "layering/layertable.h"

namespace {

using namespace vorn::layering;

const std::vector<std::string> theCheckedFolders = {"vorn", "gorblin"};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// --- the rules, on include lines made up for the purpose ---------------------

TEST(LayerRules, EachBrokenRuleIsReportedWithFileLineAndRule) {
  struct Case {
    const char* name;
    IncludeLine include;
    const char* report;  // "" where the include keeps the rules
  };
  const Case cases[] = {
      {"portable folder into task_sdl/",
       {"vorn/inputdevice/cmouse.cpp", 3, "vorn/tasks/task_sdl/ctaskeventsdl.h", false},
       "vorn/inputdevice/cmouse.cpp:3: \"vorn/tasks/task_sdl/ctaskeventsdl.h\": "
       "only the backend folders include a backend folder"},
      {"the game into a backend",
       {"gorblin/game/cgametask.cpp", 9, "vorn/gfx/sdl/cpixelsdl.h", false},
       "gorblin/game/cgametask.cpp:9: \"vorn/gfx/sdl/cpixelsdl.h\": "
       "only the backend folders include a backend folder"},
      {"foundation up into the event hub",
       {"vorn/utils/timer/ctimer.h", 5, "vorn/events/ceventmanager.h", false},
       "vorn/utils/timer/ctimer.h:5: \"vorn/events/ceventmanager.h\": "
       "foundation (layer 2) may not include events (layer 4)"},
      {"platform up into utils",
       {"vorn/platform/debugger.cpp", 8, "vorn/utils/string/string.h", false},
       "vorn/platform/debugger.cpp:8: \"vorn/utils/string/string.h\": "
       "base (layer 1) may not include foundation (layer 2)"},
      {"task core up into a concrete task",
       {"vorn/tasks/ctaskmanager.cpp", 2, "vorn/tasks/ctaskgfx.h", false},
       "vorn/tasks/ctaskmanager.cpp:2: \"vorn/tasks/ctaskgfx.h\": "
       "runtime (layer 5) may not include tasks (layer 9)"},
      {"physics into the engine's graphics",
       {"gorblin/physics/rigidbody.cpp", 4, "vorn/gfx/csprite.h", false},
       "gorblin/physics/rigidbody.cpp:4: \"vorn/gfx/csprite.h\": "
       "physics (layer 11) may not include gfx (layer 7)"},
      {"the engine into the game",
       {"vorn/ui/cwidget.cpp", 6, "gorblin/physics/rigidbody.h", false},
       "vorn/ui/cwidget.cpp:6: \"gorblin/physics/rigidbody.h\": "
       "ui (layer 8) may not include physics (layer 11)"},
      {"SDL in a portable folder",
       {"vorn/utils/timer/csdltimesource.cpp", 3, "SDL.h", true},
       "vorn/utils/timer/csdltimesource.cpp:3: <SDL.h>: "
       "SDL headers belong in the backend folders and platform/"},
      {"SDL_mixer in the game",
       {"gorblin/game/gameeffects.cpp", 2, "SDL_mixer.h", true},
       "gorblin/game/gameeffects.cpp:2: <SDL_mixer.h>: "
       "SDL headers belong in the backend folders and platform/"},
      {"a file the table does not know",
       {"vorn/gfx/csprite.cpp", 7, "vorn/newfolder/thing.h", false},
       "vorn/gfx/csprite.cpp:7: \"vorn/newfolder/thing.h\": names a file in no layer of the layer table"},
      {"SDL in platform/", {"vorn/platform/clock.cpp", 3, "SDL.h", true}, ""},
      {"SDL_gfx in a backend", {"vorn/gfx/sdl/cpixelsdl.cpp", 7, "SDL_rotozoom.h", true}, ""},
      {"backend into backend", {"vorn/tasks/task_sdl/ctaskgfxsdl.cpp", 4, "vorn/gfx/sdl/cscreensdl.h", false}, ""},
      {"backend into a portable folder", {"vorn/tasks/task_sdl/ctaskgfxsdl.h", 6, "vorn/tasks/ctaskgfx.h", false}, ""},
      {"within one layer", {"vorn/gfx/cfont.cpp", 8, "vorn/gfx/font/ifontloader.h", false}, ""},
      {"concrete task into the task core", {"vorn/tasks/ctaskgfx.h", 4, "vorn/tasks/ctask.h", false}, ""},
      {"the game into physics and task core",
       {"gorblin/game/cgametask.h", 4, "gorblin/physics/cphysicsworld.h", false}, ""},
      {"physics into the foundation", {"gorblin/physics/rigidbody.cpp", 3, "vorn/utils/xml/cxmlnode.h", false}, ""},
      {"the program into the task core", {"gorblin/main.cpp", 1, "vorn/tasks/capplication.h", false}, ""},
      {"the standard library anywhere", {"vorn/platform/crt.cpp", 3, "cctype", true}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> broken = BrokenRules({c.include});
    std::vector<std::string> expected;
    if (*c.report) expected.push_back(c.report);
    EXPECT_EQ(expected, broken);
  }
}

TEST(LayerRules, FilesOutsideTheTableAreNamed) {
  std::vector<std::string> lost =
      FilesWithoutLayer({"vorn/gfx/csprite.h", "vorn/audio/cmixer.h", "gorblin/tools.cpp"});
  EXPECT_EQ((std::vector<std::string>{"vorn/audio/cmixer.h: in no layer of the layer table",
                                      "gorblin/tools.cpp: in no layer of the layer table"}),
            lost);
}

TEST(IncludeScan, IncludeLinesAreReadWithTheirTargetAndBrackets) {
  struct Case {
    const char* text;
    bool found;
    const char* target;
    bool angled;
  };
  const Case cases[] = {
      {"#include \"vorn/types.h\"", true, "vorn/types.h", false},
      {"  #  include <SDL.h>  // the window", true, "SDL.h", true},
      {"#include\t<SDL/SDL_mixer.h>", true, "SDL/SDL_mixer.h", true},
      {"// #include \"vorn/tasks/task_sdl/ctaskeventsdl.h\"", false, "", false},
      {"#define INCLUDE \"vorn/x.h\"", false, "", false},
      {"#include \"unterminated", false, "", false},
      {"", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string target;
    bool angled = false;
    EXPECT_EQ(c.found, ParseInclude(c.text, target, angled));
    if (!c.found) continue;
    EXPECT_EQ(c.target, target);
    EXPECT_EQ(c.angled, angled);
  }
}

// --- the checkout ---------------------------------------------------------------

class CheckoutLayers : public ::testing::Test {
 protected:
  CheckoutLayers() : myFiles(SourceFiles(VORN_SOURCE_DIR, theCheckedFolders)) {}
  std::vector<std::string> myFiles;
};

TEST_F(CheckoutLayers, EverySourceFileHasALayer) {
  ASSERT_GT(myFiles.size(), 300u) << "the engine and the game are read from " << VORN_SOURCE_DIR;
  EXPECT_EQ("", Lines(FilesWithoutLayer(myFiles)));
}

TEST_F(CheckoutLayers, EveryTableEntryNamesFilesThatExist) {
  for (const LayerEntry& entry : LayerTable()) {
    const std::string prefix = entry.prefix;
    bool used = false;
    for (const std::string& file : myFiles) used = used || file.compare(0, prefix.size(), prefix) == 0;
    EXPECT_TRUE(used) << prefix << " matches no file: the table is out of date";
  }
}

TEST_F(CheckoutLayers, EveryIncludeKeepsTheLayers) {
  std::vector<IncludeLine> includes = ReadIncludes(VORN_SOURCE_DIR, myFiles);
  ASSERT_GT(includes.size(), 1000u);
  EXPECT_EQ("", Lines(BrokenRules(includes)));
}

// The README's numbered layer list, as (number, text) with wrapped lines joined.
std::vector<std::pair<int, std::string>> ReadmeLayers() {
  std::ifstream readme(std::string(VORN_SOURCE_DIR) + "/README.md");
  std::vector<std::pair<int, std::string>> items;
  std::string line;
  bool inList = false;
  while (std::getline(readme, line)) {
    if (line.compare(0, 20, "Layers, lowest first") == 0) {
      inList = true;
      continue;
    }
    if (!inList) continue;
    std::string::size_type dot = line.find(". ");
    if (dot != std::string::npos && dot > 0 && line.find_first_not_of("0123456789") == dot) {
      items.emplace_back(std::stoi(line.substr(0, dot)), line.substr(dot + 2));
    } else if (!items.empty() && line.compare(0, 2, "  ") == 0) {
      items.back().second += " " + line;
    } else if (!items.empty()) {
      break;
    }
  }
  return items;
}

// The paths written in backquotes in a text: "`gfx/` with `gfx/font/`".
std::vector<std::string> QuotedPaths(const std::string& text) {
  std::vector<std::string> paths;
  for (std::string::size_type open = text.find('`'); open != std::string::npos;) {
    std::string::size_type close = text.find('`', open + 1);
    if (close == std::string::npos) break;
    std::string quoted = text.substr(open + 1, close - open - 1);
    bool isFile = quoted.size() > 2 && (quoted.rfind(".h") == quoted.size() - 2 ||
                                        quoted.rfind(".cpp") == quoted.size() - 4);
    if (quoted.find('/') != std::string::npos || isFile) paths.push_back(quoted);
    open = text.find('`', close + 1);
  }
  return paths;
}

TEST(ReadmeLayers, TheReadmeListsTheLayersInTheOrderTheCheckKeeps) {
  std::vector<std::pair<int, std::string>> items = ReadmeLayers();
  ASSERT_EQ(static_cast<size_t>(kLayerCount - 1), items.size())
      << "README.md: a numbered list after \"Layers, lowest first\", one item per layer";
  for (size_t i = 0; i < items.size(); ++i) {
    const Layer layer = static_cast<Layer>(i + 1);
    SCOPED_TRACE(LayerName(layer));
    EXPECT_EQ(static_cast<int>(i + 1), items[i].first);
    std::vector<std::string> paths = QuotedPaths(items[i].second);
    EXPECT_FALSE(paths.empty()) << items[i].second;
    for (std::string path : paths) {
      if (path.compare(0, 5, "vorn/") != 0 && path.compare(0, 8, "gorblin/") != 0) path = "vorn/" + path;
      const std::string probe = path[path.size() - 1] == '/' ? path + "file.h" : path;
      EXPECT_EQ(LayerName(layer), LayerName(LayerOf(probe))) << path << " in the README's item " << i + 1;
    }
  }
}

}  // namespace
