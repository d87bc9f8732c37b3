/*
 * Checks the include layering of the engine (vorn/) and the game (gorblin/). The first tests feed
 * BrokenRules and FilesWithoutLayer hand-made include lines and file names and compare their
 * messages word for word. The IncludeScan tests check ParseInclude, LogicalLines and ResolveQuoted
 * on small texts and on files under VORN_SOURCE_DIR. CheckoutLayers then lists the real source
 * files for each test and requires every file to have a layer, every table prefix to match a file
 * and every include to keep the rules. The last test holds the README's numbered layer list to the
 * layers in order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "layering/includescan.h"
#include "layering/layerrules.h"
#include "layering/layertable.h"

namespace {

using namespace vorn::layering;

// Folders below VORN_SOURCE_DIR that the checkout tests scan; reported file names are relative to
// that root and start with one of these.
const std::vector<std::string> theCheckedFolders = {"vorn", "gorblin"};

// Every report ends with a newline, so a comparison with "" fails with each report printed on its
// own line.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// --- the rules, on include lines made up for the purpose ---------------------

const IncludeForm Q = IncludeForm::QUOTED;
// Short names keep the case tables below narrow.
const IncludeForm A = IncludeForm::ANGLED;
const IncludeForm C = IncludeForm::COMPUTED;

// Each case hands BrokenRules one include. report is the single message expected, and an empty
// report means the include keeps every rule.
TEST(LayerRules, EachBrokenRuleIsReportedWithFileLineAndRule) {
  struct Case {
    // Passed to SCOPED_TRACE so a failure names its case.
    const char* name;
    // Built directly, so resolved stays empty and besideFile false; the rules must judge the
    // target as written, and the case with vorn/gfx/../tasks/ expects its dots to be resolved
    // first.
    IncludeLine include;
    // Messages read file:line: name: rule, with the name in quotes when written quoted, in angle
    // brackets when angled and bare when computed.
    const char* report;  // "" where the include keeps the rules
  };
  // The layer numbers in the reports order the layers: a file may include its own layer or a lower
  // one, so taskcore (6) may not include tasks (10) while a concrete task may include taskcore.
  // Backend folders such as gfx/sdl/, tasks/task_sdl/ and tasks/task_sdlmixer/ may include backend
  // and portable folders alike, but no other folder may include them, whether the name is quoted
  // or bracketed.
  const Case cases[] = {
      {"portable folder into task_sdl/",
       {"vorn/inputdevice/cmouse.cpp", 3, "vorn/tasks/task_sdl/ctaskeventsdl.h", Q},
       "vorn/inputdevice/cmouse.cpp:3: \"vorn/tasks/task_sdl/ctaskeventsdl.h\": "
       "only the backend folders include a backend folder"},
      {"the game into a backend",
       {"gorblin/game/cgametask.cpp", 9, "vorn/gfx/sdl/cpixelsdl.h", Q},
       "gorblin/game/cgametask.cpp:9: \"vorn/gfx/sdl/cpixelsdl.h\": "
       "only the backend folders include a backend folder"},
      {"foundation up into the event hub",
       {"vorn/utils/timer/ctimer.h", 5, "vorn/events/ceventmanager.h", Q},
       "vorn/utils/timer/ctimer.h:5: \"vorn/events/ceventmanager.h\": "
       "foundation (layer 2) may not include events (layer 4)"},
      {"platform up into utils",
       {"vorn/platform/debugger.cpp", 8, "vorn/utils/string/string.h", Q},
       "vorn/platform/debugger.cpp:8: \"vorn/utils/string/string.h\": "
       "base (layer 1) may not include foundation (layer 2)"},
      {"task core up into a concrete task",
       {"vorn/taskcore/ctaskmanager.cpp", 2, "vorn/tasks/ctaskgfx.h", Q},
       "vorn/taskcore/ctaskmanager.cpp:2: \"vorn/tasks/ctaskgfx.h\": "
       "taskcore (layer 6) may not include tasks (layer 10)"},
      {"the console interpreter up into the task core",
       {"vorn/console/cconsole.cpp", 4, "vorn/taskcore/ctaskfactory.h", Q},
       "vorn/console/cconsole.cpp:4: \"vorn/taskcore/ctaskfactory.h\": "
       "console (layer 5) may not include taskcore (layer 6)"},
      {"physics into the engine's graphics",
       {"gorblin/physics/rigidbody.cpp", 4, "vorn/gfx/csprite.h", Q},
       "gorblin/physics/rigidbody.cpp:4: \"vorn/gfx/csprite.h\": "
       "physics (layer 12) may not include gfx (layer 8)"},
      {"the engine into the game",
       {"vorn/ui/cwidget.cpp", 6, "gorblin/physics/rigidbody.h", Q},
       "vorn/ui/cwidget.cpp:6: \"gorblin/physics/rigidbody.h\": "
       "ui (layer 9) may not include physics (layer 12)"},
      {"SDL in a portable folder",
       {"vorn/utils/timer/csdltimesource.cpp", 3, "SDL.h", A},
       "vorn/utils/timer/csdltimesource.cpp:3: <SDL.h>: "
       "SDL headers belong in the backend folders and platform/clock.cpp"},
      {"SDL_mixer in the game",
       {"gorblin/game/gameeffects.cpp", 2, "SDL_mixer.h", A},
       "gorblin/game/gameeffects.cpp:2: <SDL_mixer.h>: "
       "SDL headers belong in the backend folders and platform/clock.cpp"},
      {"a file the table does not know",
       {"vorn/gfx/csprite.cpp", 7, "vorn/newfolder/thing.h", Q},
       "vorn/gfx/csprite.cpp:7: \"vorn/newfolder/thing.h\": names a file in no layer of the layer table"},
      {"SDL in platform/clock.cpp", {"vorn/platform/clock.cpp", 3, "SDL.h", A}, ""},
      {"SDL elsewhere in platform/",
       {"vorn/platform/crt.cpp", 5, "SDL.h", A},
       "vorn/platform/crt.cpp:5: <SDL.h>: SDL headers belong in the backend folders and platform/clock.cpp"},
      {"SDL written in quotes", {"vorn/gfx/csprite.cpp", 2, "SDL.h", Q},
       "vorn/gfx/csprite.cpp:2: \"SDL.h\": SDL headers belong in the backend folders and platform/clock.cpp"},
      {"FLTK in its window-system file", {"vorn/platform/fltkwindowsystem.cpp", 3, "FL/Fl.H", A}, ""},
      {"FLTK elsewhere in platform/",
       {"vorn/platform/windowsystem.cpp", 4, "FL/Fl_Window.H", A},
       "vorn/platform/windowsystem.cpp:4: <FL/Fl_Window.H>: FLTK and X11 headers belong in "
       "platform/fltkwindowsystem.cpp"},
      {"X11 in the game",
       {"gorblin/game/cgametask.cpp", 5, "X11/Xlib.h", A},
       "gorblin/game/cgametask.cpp:5: <X11/Xlib.h>: FLTK and X11 headers belong in platform/fltkwindowsystem.cpp"},
      {"POSIX in platform/", {"vorn/platform/sockets.cpp", 9, "sys/socket.h", A}, ""},
      {"POSIX outside platform/",
       {"vorn/io/cfilesystem.cpp", 6, "unistd.h", A},
       "vorn/io/cfilesystem.cpp:6: <unistd.h>: POSIX and other system headers belong in platform/"},
      {"a system header in the game",
       {"gorblin/physics/rigidbody.cpp", 2, "sys/mman.h", A},
       "gorblin/physics/rigidbody.cpp:2: <sys/mman.h>: POSIX and other system headers belong in platform/"},
      {"ISO C anywhere", {"gorblin/physics/rigidbody.cpp", 2, "math.h", A}, ""},
      {"an engine header in brackets into a backend",
       {"vorn/ui/cwidget.cpp", 3, "vorn/gfx/sdl/cpixelsdl.h", A},
       "vorn/ui/cwidget.cpp:3: <vorn/gfx/sdl/cpixelsdl.h>: only the backend folders include a backend folder"},
      {"a computed include",
       {"vorn/gfx/csprite.cpp", 4, "VORN_BACKEND_HEADER", C},
       "vorn/gfx/csprite.cpp:4: VORN_BACKEND_HEADER: a computed include cannot be checked"},
      {"dots in a name from the root",
       {"vorn/gfx/cfont.cpp", 5, "vorn/gfx/../tasks/task_sdl/ctaskgfxsdl.h", Q},
       "vorn/gfx/cfont.cpp:5: \"vorn/gfx/../tasks/task_sdl/ctaskgfxsdl.h\": only the backend folders include a backend folder"},
      {"out of the checked folders",
       {"vorn/gfx/cfont.cpp", 6, "../../tests/support/tempdir.h", Q},
       "vorn/gfx/cfont.cpp:6: \"../../tests/support/tempdir.h\": names a file outside vorn/ and gorblin/"},
      {"SDL_gfx in a backend", {"vorn/gfx/sdl/cpixelsdl.cpp", 7, "SDL_rotozoom.h", A}, ""},
      {"libFLAC in the audio backend's readers",
       {"vorn/tasks/task_sdlmixer/soundformats/flacframes.cpp", 3, "FLAC/stream_decoder.h", A}, ""},
      {"SDL in a reader of bytes",
       {"vorn/gfx/sdl/pictureformats/picturesize_png.cpp", 3, "SDL.h", A},
       "vorn/gfx/sdl/pictureformats/picturesize_png.cpp:3: <SDL.h>: "
       "the format readers read bytes: SDL headers belong in the three that meet SDL"},
      {"SDL_mixer in a sound reader",
       {"vorn/tasks/task_sdlmixer/soundformats/vocheader.cpp", 3, "SDL_mixer.h", A},
       "vorn/tasks/task_sdlmixer/soundformats/vocheader.cpp:3: <SDL_mixer.h>: "
       "the format readers read bytes: SDL headers belong in the three that meet SDL"},
      {"SDL_mixer where the readers meet the device",
       {"vorn/tasks/task_sdlmixer/soundformats/soundfilecheck.cpp", 3, "SDL_mixer.h", A}, ""},
      {"SDL_image's tests of a format", {"vorn/gfx/sdl/pictureformats/pictureformat.cpp", 3, "SDL_image.h", A}, ""},
      {"libFLAC in platform/",
       {"vorn/platform/crt.cpp", 4, "FLAC/format.h", A},
       "vorn/platform/crt.cpp:4: <FLAC/format.h>: libFLAC, FluidSynth, libtiff and zlib headers belong in "
       "the backend folders"},
      {"libFLAC in a portable folder",
       {"vorn/gfx/cfont.cpp", 9, "FLAC/stream_decoder.h", A},
       "vorn/gfx/cfont.cpp:9: <FLAC/stream_decoder.h>: libFLAC, FluidSynth, libtiff and zlib headers belong in "
       "the backend folders"},
      {"FluidSynth in the audio backend",
       {"vorn/tasks/task_sdlmixer/cfluidsynthloghook.cpp", 3, "fluidsynth.h", A}, ""},
      {"a FluidSynth header in the audio backend",
       {"vorn/tasks/task_sdlmixer/cfluidsynthloghook.cpp", 4, "fluidsynth/log.h", A}, ""},
      {"FluidSynth in the engine's tasks",
       {"vorn/tasks/ctaskgfx.cpp", 3, "fluidsynth.h", A},
       "vorn/tasks/ctaskgfx.cpp:3: <fluidsynth.h>: libFLAC, FluidSynth, libtiff and zlib headers belong in "
       "the backend folders"},
      {"a FluidSynth header in the game",
       {"gorblin/game/gameeffects.cpp", 2, "fluidsynth/synth.h", A},
       "gorblin/game/gameeffects.cpp:2: <fluidsynth/synth.h>: libFLAC, FluidSynth, libtiff and zlib headers "
       "belong in the backend folders"},
      {"a name that only starts like FluidSynth's", {"vorn/platform/crt.cpp", 6, "fluidsynthx.h", A}, ""},
      {"zlib in a picture reader", {"vorn/gfx/sdl/pictureformats/picturesize_png.cpp", 3, "zlib.h", A}, ""},
      {"libtiff in the image backend", {"vorn/gfx/sdl/cgfxfactorysdl.cpp", 3, "tiffio.h", A}, ""},
      {"zlib in the game",
       {"gorblin/game/gameeffects.cpp", 2, "zlib.h", A},
       "gorblin/game/gameeffects.cpp:2: <zlib.h>: libFLAC, FluidSynth, libtiff and zlib headers belong in the "
       "backend folders"},
      {"libtiff in platform/",
       {"vorn/platform/crt.cpp", 4, "tiffio.h", A},
       "vorn/platform/crt.cpp:4: <tiffio.h>: libFLAC, FluidSynth, libtiff and zlib headers belong in the backend "
       "folders"},
      {"backend into backend", {"vorn/tasks/task_sdl/ctaskgfxsdl.cpp", 4, "vorn/gfx/sdl/cscreensdl.h", Q}, ""},
      {"backend into a portable folder", {"vorn/tasks/task_sdl/ctaskgfxsdl.h", 6, "vorn/tasks/ctaskgfx.h", Q}, ""},
      {"within one layer", {"vorn/gfx/cfont.cpp", 8, "vorn/gfx/font/ifontloader.h", Q}, ""},
      {"concrete task into the task core", {"vorn/tasks/ctaskgfx.h", 4, "vorn/taskcore/ctask.h", Q}, ""},
      {"the task core into the console interpreter",
       {"vorn/taskcore/cappconsole.h", 4, "vorn/console/cconsole.h", Q}, ""},
      {"the game into physics and task core",
       {"gorblin/game/cgametask.h", 4, "gorblin/physics/cphysicsworld.h", Q}, ""},
      {"physics into the foundation", {"gorblin/physics/rigidbody.cpp", 3, "vorn/utils/xml/cxmlnode.h", Q}, ""},
      {"the program into the task core", {"gorblin/main.cpp", 1, "vorn/taskcore/capplication.h", Q}, ""},
      {"the standard library anywhere", {"vorn/platform/crt.cpp", 3, "cctype", A}, ""},
  };
  // Library headers are confined by file: SDL to the backend folders and platform/clock.cpp, and
  // among the format readers to soundfilecheck.cpp and pictureformat.cpp; FLTK and X11 to
  // platform/fltkwindowsystem.cpp; libFLAC, FluidSynth, libtiff and zlib to the backends; other
  // system headers to platform/. ISO C and standard C++ headers may go anywhere, and fluidsynthx.h
  // is not taken for a FluidSynth header.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> broken = BrokenRules({c.include});
    std::vector<std::string> expected;
    // *c.report is false for an empty text, which expects no report at all.
    if (*c.report) expected.push_back(c.report);
    EXPECT_EQ(expected, broken);
  }
}

TEST(LayerRules, FilesOutsideTheTableAreNamed) {
  std::vector<std::string> lost =
      FilesWithoutLayer({"vorn/gfx/csprite.h", "vorn/audio/cmixer.h", "gorblin/tools.cpp"});
  // Only the names in no layer come back, in input order, each with the same suffix.
  EXPECT_EQ((std::vector<std::string>{"vorn/audio/cmixer.h: in no layer of the layer table",
                                      "gorblin/tools.cpp: in no layer of the layer table"}),
            lost);
}

TEST(IncludeScan, IncludeLinesAreReadInEveryForm) {
  struct Case {
    const char* text;
    bool found;
    const char* target;
    IncludeForm form;
  };
  // Blanks, tabs or nothing may stand around '#' and before the name, and #include_next and
  // #import read as #include. A directive must begin its line and be spelled whole, so #define and
  // #included are refused, and an unclosed quote makes the rest of the line a computed name.
  const Case cases[] = {
      {"#include \"vorn/types.h\"", true, "vorn/types.h", Q},
      {"  #  include <SDL.h>  ", true, "SDL.h", A},
      {"#include\t<SDL/SDL_mixer.h>", true, "SDL/SDL_mixer.h", A},
      {"#include\"vorn/types.h\"", true, "vorn/types.h", Q},
      {"#include_next <SDL.h>", true, "SDL.h", A},
      {"#import \"vorn/gfx/sdl/cpixelsdl.h\"", true, "vorn/gfx/sdl/cpixelsdl.h", Q},
      {"#include VORN_HEADER(sdl)", true, "VORN_HEADER(sdl)", C},
      {"#include \"unterminated", true, "\"unterminated", C},
      {"#define INCLUDE \"vorn/x.h\"", false, "", Q},
      {"#included <x.h>", false, "", Q},
      {"x = 1; #include <x.h>", false, "", Q},
      {"", false, "", Q},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string target;
    // form starts out defined, since ParseInclude may leave it untouched when it finds nothing.
    IncludeForm form = IncludeForm::QUOTED;
    EXPECT_EQ(c.found, ParseInclude(c.text, target, form));
    if (!c.found) continue;
    EXPECT_EQ(c.target, target);
    EXPECT_EQ(c.form, form);
  }
}

// Directives spread over continued lines or behind a comment are found on
// the line they begin on; directives inside comments and literals, and
// comment markers inside literals, are none.
TEST(IncludeScan, ContinuationsAndCommentsAreReadAsThePreprocessorDoes) {
  const std::string source =
      "#include \"vorn/a.h\"\n"                 // 1
      "# \\\n"                                  // 2
      "  include \\\r\n"                       // 3
      "<SDL.h>\n"                               // 4
      "/* a comment\n"                          // 5
      "#include \"vorn/hidden.h\"\n"            // 6
      "*/ #include \"vorn/b.h\"\n"              // 7: the comment is a blank
      "#include /* why */ \"vorn/c.h\" // end\n" // 8
      "const char* s = \"/* not a comment\";\n"  // 9
      "#include \"vorn/d.h\"\n"                 // 10
      "// #include \"vorn/commented.h\"\n"       // 11
      "const char* r = R\"x(\n"                 // 12
      "#include \"vorn/in_a_raw_string.h\"\n"   // 13
      ")x\";\n"                                  // 14
      "int n = 1'000; // '\n"                   // 15
      "#include \"vorn/e.h\"\n";                // 16
  std::vector<std::pair<int, std::string>> found;
  for (const LogicalLine& line : LogicalLines(source)) {
    std::string target;
    IncludeForm form = IncludeForm::QUOTED;
    if (ParseInclude(line.text, target, form)) found.emplace_back(line.line, target);
  }
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "vorn/a.h"}, {2, "SDL.h"}, {5, "vorn/b.h"}, {8, "vorn/c.h"}, {10, "vorn/d.h"}, {16, "vorn/e.h"}};
  EXPECT_EQ(expected, found);
}

// A quoted name is looked up beside the including file first, as the
// compiler does: a relative include is found, named from the root, and
// refused by its own rule besides the layers'.
TEST(IncludeScan, RelativeIncludesAreResolvedAndRefused) {
  // ResolveQuoted looks at real files, so VORN_SOURCE_DIR must name a tree holding these headers;
  // the including x.cpp files need not exist, only the names looked up.
  const std::string root = VORN_SOURCE_DIR;
  bool beside = false;
  // vorn/gfx/font/ plus ../sdl/cpixelsdl.h normalises to vorn/gfx/sdl/cpixelsdl.h, which exists,
  // so the name is found beside the file.
  EXPECT_EQ("vorn/gfx/sdl/cpixelsdl.h", ResolveQuoted(root, "vorn/gfx/font/x.cpp", "../sdl/cpixelsdl.h", beside));
  EXPECT_TRUE(beside);
  EXPECT_EQ("vorn/gfx/csprite.h", ResolveQuoted(root, "vorn/gfx/x.cpp", "csprite.h", beside));
  EXPECT_TRUE(beside);
  // Written from the root: beside x.cpp it would be vorn/gfx/vorn/gfx/csprite.h, which does not
  // exist.
  EXPECT_EQ("vorn/gfx/csprite.h", ResolveQuoted(root, "vorn/gfx/x.cpp", "vorn/gfx/csprite.h", beside));
  EXPECT_FALSE(beside);
  // Found neither beside the file nor from the root, so the result is empty, as for a system
  // header.
  EXPECT_EQ("", ResolveQuoted(root, "vorn/gfx/x.cpp", "SDL.h", beside));
  EXPECT_FALSE(beside);

  IncludeLine relative{"vorn/gfx/font/x.cpp", 3, "../sdl/cpixelsdl.h", Q};
  relative.resolved = ResolveQuoted(root, relative.file, relative.target, relative.besideFile);
  IncludeLine sibling{"vorn/gfx/x.cpp", 4, "csprite.h", Q};
  sibling.resolved = ResolveQuoted(root, sibling.file, sibling.target, sibling.besideFile);
  // Each relative include brings the rule that includes are written from the root. The first also
  // breaks the layer rule through its resolved target, a backend header. Reports follow the
  // includes' order.
  EXPECT_EQ((std::vector<std::string>{
                "vorn/gfx/font/x.cpp:3: \"../sdl/cpixelsdl.h\": includes are written from the checkout's root",
                "vorn/gfx/font/x.cpp:3: \"../sdl/cpixelsdl.h\": only the backend folders include a backend folder",
                "vorn/gfx/x.cpp:4: \"csprite.h\": includes are written from the checkout's root"}),
            BrokenRules({relative, sibling}));
}

// --- the checkout ---------------------------------------------------------------

class CheckoutLayers : public ::testing::Test {
 protected:
  // gtest makes a fresh fixture for each test, so every test lists the files anew.
  CheckoutLayers() : myFiles(SourceFiles(VORN_SOURCE_DIR, theCheckedFolders)) {}
  std::vector<std::string> myFiles;
};

TEST_F(CheckoutLayers, EverySourceFileHasALayer) {
  // A root that misses the tree would let the checks below pass on nothing; more than 300 files
  // shows the real tree was read.
  ASSERT_GT(myFiles.size(), 300u) << "the engine and the game are read from " << VORN_SOURCE_DIR;
  EXPECT_EQ("", Lines(FilesWithoutLayer(myFiles)));
}

TEST_F(CheckoutLayers, EveryTableEntryNamesFilesThatExist) {
  // Each prefix in the layer table must begin at least one listed file, or the entry names
  // nothing.
  for (const LayerEntry& entry : LayerTable()) {
    const std::string prefix = entry.prefix;
    bool used = false;
    // compare(0, n, prefix) == 0 means the file starts with the prefix; once used is true, the
    // remaining files are not compared.
    for (const std::string& file : myFiles) used = used || file.compare(0, prefix.size(), prefix) == 0;
    EXPECT_TRUE(used) << prefix << " matches no file: the table is out of date";
  }
}

TEST_F(CheckoutLayers, EveryIncludeKeepsTheLayers) {
  std::vector<IncludeLine> includes = ReadIncludes(VORN_SOURCE_DIR, myFiles);
  // A floor on the count shows that the includes were really read.
  ASSERT_GT(includes.size(), 1000u);
  EXPECT_EQ("", Lines(BrokenRules(includes)));
}

// The README's numbered layer list, as (number, text) with wrapped lines joined.
std::vector<std::pair<int, std::string>> ReadmeLayers() {
  // A missing README.md gives no items, which the count check of the test then reports.
  std::ifstream readme(std::string(VORN_SOURCE_DIR) + "/README.md");
  std::vector<std::pair<int, std::string>> items;
  std::string line;
  bool inList = false;
  while (std::getline(readme, line)) {
    // The list begins after the line that starts with this heading text.
    if (line.compare(0, 20, "Layers, lowest first") == 0) {
      inList = true;
      continue;
    }
    if (!inList) continue;
    std::string::size_type dot = line.find(". ");
    // An item line is digits followed by ". ": find_first_not_of must land on the dot, and dot > 0
    // requires at least one digit. "3. `events/` ..." gives 3 and the text after the blank.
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
  // Each pair of backquotes encloses one candidate, and an unpaired backquote ends the scan.
  for (std::string::size_type open = text.find('`'); open != std::string::npos;) {
    std::string::size_type close = text.find('`', open + 1);
    if (close == std::string::npos) break;
    std::string quoted = text.substr(open + 1, close - open - 1);
    // A quoted text counts when it holds a slash or ends in .h or .cpp: `gfx/` and
    // `gfx/font/cfont.h` are kept, `LayerOf` is not.
    bool isFile = quoted.size() > 2 && (quoted.rfind(".h") == quoted.size() - 2 ||
                                        quoted.rfind(".cpp") == quoted.size() - 4);
    if (quoted.find('/') != std::string::npos || isFile) paths.push_back(quoted);
    open = text.find('`', close + 1);
  }
  return paths;
}

TEST(ReadmeLayers, TheReadmeListsTheLayersInTheOrderTheCheckKeeps) {
  std::vector<std::pair<int, std::string>> items = ReadmeLayers();
  // Layers are listed from number 1, so the README holds kLayerCount - 1 items, and item i+1
  // stands for Layer value i+1.
  ASSERT_EQ(static_cast<size_t>(kLayerCount - 1), items.size())
      << "README.md: a numbered list after \"Layers, lowest first\", one item per layer";
  for (size_t i = 0; i < items.size(); ++i) {
    const Layer layer = static_cast<Layer>(i + 1);
    SCOPED_TRACE(LayerName(layer));
    EXPECT_EQ(static_cast<int>(i + 1), items[i].first);
    std::vector<std::string> paths = QuotedPaths(items[i].second);
    // Each item must quote at least one path so it can be checked against the table.
    EXPECT_FALSE(paths.empty()) << items[i].second;
    for (std::string path : paths) {
      // README paths may leave out vorn/; they are read under it unless they already start with
      // vorn/ or gorblin/.
      if (path.compare(0, 5, "vorn/") != 0 && path.compare(0, 8, "gorblin/") != 0) path = "vorn/" + path;
      // A folder path gets a file name appended so LayerOf is asked about a file inside the
      // folder; comparing layer names rather than values makes a failure show which layers differ.
      const std::string probe = path[path.size() - 1] == '/' ? path + "file.h" : path;
      EXPECT_EQ(LayerName(layer), LayerName(LayerOf(probe))) << path << " in the README's item " << i + 1;
    }
  }
}

}  // namespace
