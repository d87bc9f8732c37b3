// Runs arbitrary text as a sequence of console lines through the basic
// console, as the start-up script and the debug console do, with the
// engine's tasks on SDL's dummy video and audio drivers and a few main-loop
// passes after every line, then quits as "quit" does (a "quit" line ends
// the input there).
//
// Every line runs in order (at most MAX_LINES); a line starting with "~"
// is not run but presses and releases keys, one per byte after the "~"
// (bytes from 0x80 on reach the codes from 256 on), so that bindings fire
// and the console window gets typed lines. Lines with a "/" are skipped and
// "/" is never typed, so that the files lines name (recordings, scripts,
// pictures, sounds) stay in the scratch folder the input runs in. The folder
// holds a picture "p.bmp", a sound "s.wav", the headers of sounds in the
// other formats the audio task checks ("s.ogg", "s.flac", "s.voc") and the
// same at 1 Hz, which the check refuses ("r.ogg", "r.flac", "r.voc"), and the
// pictures the graphics test task loads.
//
// Each input starts from nothing: a new task factory and task manager, no
// key bindings, no widgets, SDL shut down, the scratch folder made afresh,
// the random numbers seeded alike. Tasks are counted as they are made, so
// that every one ends (its Exit runs) and is deleted after the input, also
// those that wait paused. Set VORN_FUZZ_ECHO to see each line and its
// result on standard error.

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/scratchfolder.h"
#include "vorn/console/cconsolecommandbinding.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/inputdevice/ckeyboard.h"
#include "vorn/inputdevice/cmouse.h"
#include "vorn/platform/crt.h"
#include "vorn/platform/memorywindowsystem.h"
#include "vorn/platform/windowsystem.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/cstartupfailure.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/tasks/ctaskgfxtest.h"
#include "vorn/tasks/ctaskkeyboard.h"
#include "vorn/tasks/ctaskmouse.h"
#include "vorn/tasks/ctaskunittest.h"
#include "vorn/tasks/task_debug/cloglistenerforconsole.h"
#include "vorn/tasks/task_debug/ctaskdebug.h"
#include "vorn/tasks/task_sdl/ctaskeventsdl.h"
#include "vorn/tasks/task_sdl/ctaskgfxsdl.h"
#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"
#include "vorn/tasks/task_sdlmixer/ctasksdlmixer.h"
#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/ctaskui.h"
#include "vorn/ui/uistate.h"
#include "vorn/utils/assert/cassert.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/timer/cmanualtimesource.h"
#include "vorn/utils/timer/ctimer.h"

namespace {

const size_t MAX_LINES = 64;
const int PASSES_PER_LINE = 3;
const int PASSES_AT_QUIT = 8;
const vorn::types::ticks PASS_MS = 17;

std::vector<vorn::CTask*>& LiveTasks() {
  static std::vector<vorn::CTask*> tasks;
  return tasks;
}

// A task type that keeps count of its tasks.
template <class T>
class CCounted : public T {
 public:
  CCounted() { LiveTasks().push_back(this); }
  ~CCounted() override {
    std::vector<vorn::CTask*>& tasks = LiveTasks();
    tasks.erase(std::remove(tasks.begin(), tasks.end(), this), tasks.end());
  }
};

template <class T>
void Register(const char* type) {
  vorn::CTaskFactory::GetSingletonPtr()->RegisterTaskType<CCounted<T>>(type, nullptr);
}

// The types registered at start-up.
void RegisterStartTypes() {
  Register<vorn::CTaskDebug>("debug");
  Register<vorn::CTaskKeyboard>("keyboard");
  Register<vorn::CTaskMouse>("mouse");
  Register<vorn::CTaskGfxTest>("gfxtest");
  Register<vorn::CTaskUnitTest>("unittest");
  Register<vorn::ui::CTaskUi>("ui");
}

// "taskload": the library's types are counted ones, registered before the
// library's own (the first registration of a type stays).
class CTaskLoad : public vorn::CConsoleCommandBinding {
 public:
  explicit CTaskLoad(vorn::CConsoleCommandBinding* load) : myLoad(load) {}
  std::string Execute(vorn::CConsoleParams& params) override {
    if (params.IsString(0) && params.GetString(0) == "sdl") {
      Register<vorn::CTaskEventSDL>("event");
      Register<vorn::CTaskWindowSDL>("window");
      Register<vorn::CTaskGfxSDL>("gfx");
    } else if (params.IsString(0) && params.GetString(0) == "sdl_mixer") {
      Register<vorn::CTaskSDLMixer>("audio");
    }
    return myLoad->Execute(params);
  }
  std::string Execute() override { return myLoad->Execute(); }

 private:
  vorn::CConsoleCommandBinding* myLoad;
};

vorn::CAppConsole* Basic() { return vorn::CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace(); }

vorn::CManualTimeSource*& Clock() {
  static vorn::CManualTimeSource* clock = nullptr;
  return clock;
}

bool& StartBan() {
  static bool ban = false;
  return ban;
}

vorn::platform::CMemoryWindowSystem& Windows() {
  static vorn::platform::CMemoryWindowSystem windows;
  return windows;
}

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("DISPLAY");
  vorn::platform::SetWindowSystem(&Windows());
  StartBan() = vorn::CAssert::IsBanAll();
  // Every line is echoed and many are refused: keep that out of the
  // console's memory and the log file.
  vorn::GetLogger()->RemoveListener(vorn::CLogListenerForConsole::GetInstance());
  vorn::GetLogger()->SetFileMinLevel(vorn::CLogger::LEVEL_ERROR + 1);
  // Timers read a clock that moves only between passes; it never goes back.
  Clock() = new vorn::CManualTimeSource;
  Clock()->SetTicks(1000);
  vorn::SetTimeSource(vorn::CSmartPtr<vorn::ITimeSource>(Clock()));

  static CTaskLoad load(Basic()->GetCommand("taskload"));
  Basic()->AddCommand("taskload", &load);
  // The types the static registrars gave the factory are replaced by
  // counted ones.
  vorn::CTaskFactory::Delete();
}

void WriteFile(const char* name, const std::string& bytes) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type begin = 0;
  while (begin <= text.size() && lines.size() < MAX_LINES) {
    std::string::size_type end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

// One main-loop pass. Passes wait until some task runs: with none running
// a pass would end the program, which the script has not started yet.
bool Pass() {
  Clock()->SetTicks(Clock()->GetTicks() + PASS_MS);
  vorn::CTaskManager* manager = vorn::CTaskManager::GetSingletonPtr();
  const std::vector<vorn::CTask*>& tasks = LiveTasks();
  const auto running = [manager](vorn::CTask* task) { return manager->IsRunning(task); };
  if (std::none_of(tasks.begin(), tasks.end(), running)) return false;
  return manager->RunOnce();
}

void PressKeys(const std::string& keys) {
  vorn::CEventManager* hub = vorn::CEventManager::GetSingletonPtr();
  for (size_t i = 1; i < keys.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(keys[i]);
    if (c == '/') continue;
    const int key = c < 0x80 ? c : 256 + (c - 0x80);
    hub->OnKeyDown(key, c < 0x80 ? c : 0);
    Pass();
    hub->OnKeyUp(key, c < 0x80 ? c : 0);
  }
}

// Little-endian bytes of a value.
std::string Bytes(uint32_t value, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

// Big-endian bytes of a value.
std::string BigBytes(uint32_t value, int count) {
  std::string out;
  for (int i = count - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

// One Ogg page holding a Vorbis identification header, its CRC made.
std::string OggIdPage(uint32_t rate) {
  const std::string id = std::string("\x01vorbis", 7) + Bytes(0, 4) + Bytes(1, 1) + Bytes(rate, 4) + std::string(12, '\0') +
                         Bytes(0xb8, 1) + Bytes(1, 1);
  std::string page = "OggS" + Bytes(0, 1) + Bytes(2, 1) + std::string(8, '\0') + Bytes(1, 4) + Bytes(0, 4) + Bytes(0, 4) +
                     Bytes(1, 1) + Bytes(static_cast<uint32_t>(id.size()), 1) + id;
  uint32_t crc = 0;
  for (char c : page) {
    crc ^= static_cast<uint32_t>(static_cast<unsigned char>(c)) << 24;
    for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return page.replace(22, 4, Bytes(crc, 4));
}

// "fLaC" and a STREAMINFO block of 16-bit stereo, without frames.
std::string FlacHeader(uint32_t rate) {
  return "fLaC" + BigBytes(0x80000022u, 4) + BigBytes(4096, 2) + BigBytes(4096, 2) + std::string(6, '\0') +
         BigBytes((rate << 12) | (1u << 9) | (15u << 4), 4) + BigBytes(800, 4) + std::string(16, '\0');
}

// A VOC file of 8-bit mono sound data at a 32-bit rate.
std::string VocFile(uint32_t rate) {
  const std::string body = Bytes(rate, 4) + Bytes(8, 1) + Bytes(1, 1) + std::string(6, '\0') + std::string(17, '\x90');
  return "Creative Voice File\x1a" + Bytes(26, 2) + Bytes(0x010a, 2) + Bytes(0x1129, 2) + Bytes(9, 1) +
         Bytes(static_cast<uint32_t>(body.size()), 3) + body + Bytes(0, 1);
}

// An 8 x 8 24-bit picture and a short 8-bit sound, made afresh in the
// scratch folder for every input: the names lines may use for pictures
// and sounds, and the pictures the graphics test task loads.
void WriteFiles() {
  std::string pixels;
  for (int i = 0; i < 8 * 8; ++i) pixels += Bytes(0x204080u * static_cast<uint32_t>(i % 5), 3);
  const std::string bmp = "BM" + Bytes(54 + static_cast<uint32_t>(pixels.size()), 4) + Bytes(0, 4) +
                          Bytes(54, 4) + Bytes(40, 4) + Bytes(8, 4) + Bytes(8, 4) + Bytes(1, 2) +
                          Bytes(24, 2) + Bytes(0, 4) + Bytes(static_cast<uint32_t>(pixels.size()), 4) +
                          Bytes(2835, 4) + Bytes(2835, 4) + Bytes(0, 4) + Bytes(0, 4) + pixels;
  std::string samples;
  for (int i = 0; i < 800; ++i) samples += static_cast<char>(i % 40 < 20 ? 0x30 : 0xd0);
  const std::string wav = "RIFF" + Bytes(36 + static_cast<uint32_t>(samples.size()), 4) + "WAVEfmt " +
                          Bytes(16, 4) + Bytes(1, 2) + Bytes(1, 2) + Bytes(8000, 4) + Bytes(8000, 4) +
                          Bytes(1, 2) + Bytes(8, 2) + "data" + Bytes(static_cast<uint32_t>(samples.size()), 4) +
                          samples;
  mkdir("data", 0700);
  mkdir("data/gui", 0700);
  mkdir("data/temp", 0700);
  for (const char* name : {"p.bmp", "data/gui/background.png", "data/temp/football.png"}) WriteFile(name, bmp);
  WriteFile("s.wav", wav);
  WriteFile("s.ogg", OggIdPage(8000));
  WriteFile("r.ogg", OggIdPage(1));
  WriteFile("s.flac", FlacHeader(8000));
  WriteFile("r.flac", FlacHeader(1));
  WriteFile("s.voc", VocFile(8000));
  WriteFile("r.voc", VocFile(1));
}

void ResetUi() {
  vorn::ui::CDesktopWidget::Delete();
  vorn::ui::SetHoveredWidget(nullptr);
  vorn::ui::SetFocusedWidget(nullptr);
}

// Ends every task that is left (the running ones first, as at quit, then
// the paused ones, newest first) and deletes them with the factory and
// the manager.
void TearDown() {
  vorn::CTaskManager* manager = vorn::CTaskManager::GetSingletonPtr();
  manager->KillAllTasks();
  const std::vector<vorn::CTask*> left(LiveTasks().rbegin(), LiveTasks().rend());
  for (vorn::CTask* task : left) {
    if (!task->IsDead()) manager->KillTask(task);
  }
  vorn::CTaskFactory::Delete();
  vorn::CTaskManager::Delete();
  if (!LiveTasks().empty()) __builtin_trap();
  vorn::CKeyboard::Delete();
  vorn::CMouse::Delete();
  ResetUi();
  vorn::CStartupFailure::Clear();
  vorn::CAssert::SetBanAll(StartBan());
  Windows().Reset();
  SDL_Quit();
}

}  // namespace

// SDL_mixer 1.2.12's FLAC effect loader keeps 56 bytes on every load: a
// leak of the library, not of the engine.
extern "C" const char* __lsan_default_suppressions() { return "leak:Mix_LoadFLAC_RW\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUp();
  fuzz::CScratchFolder scratch("vorn_console_sequence_fuzz");
  WriteFiles();
  vorn::platform::SRand(1);
  RegisterStartTypes();
  vorn::CTaskManager::GetSingletonPtr();

  for (const std::string& line : Lines(std::string(reinterpret_cast<const char*>(data), size))) {
    // After "quit" the program ends.
    if (vorn::CTaskManager::GetSingletonPtr()->IsQuitting()) break;
    if (!line.empty() && line[0] == '~') {
      PressKeys(line);
    } else if (line.find('/') == std::string::npos) {
      const std::string result = Basic()->Execute(line, true);
      if (std::getenv("VORN_FUZZ_ECHO") != nullptr)
        std::fprintf(stderr, "%s\n  %s\n", line.c_str(), result.c_str());
      // The graphics test task seeds the random numbers with the time.
      vorn::platform::SRand(1);
    }
    for (int i = 0; i < PASSES_PER_LINE; ++i) Pass();
  }
  Basic()->Execute("quit", true);
  for (int i = 0; i < PASSES_AT_QUIT && Pass(); ++i) {
  }
  TearDown();
  return 0;
}
