// One full frame of the game in play: a main-loop pass with the game task's
// update (its physics steps and rules tick), the graphics task's effects and
// screen redraw, and the fake threads that end popups and effects; on the
// dummy video driver and a clock that moves 16 ms per frame. Extra kittens
// are spawned by console lines to the game task and topped up outside the
// timing as they leave the arena; with none, only the game's own kittens
// play.
//
// Every run plays the same frames: it starts a new game (no effect or popup
// left from the last run, the generator seeded alike) and plays a fixed
// number of frames, several whole games with extra kittens, since every
// kitten that leaves counts as one of the game's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "gorblin/game/cgametask.h"
#include "gorblin/game/cgorblintask.h"
#include "gorblin/game/cspritetimer.h"
#include "gorblin/physics/cphysicsworld.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/cspritelayer.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/utils/timer/ctimer.h"

namespace {

using vorn::CGorblinTask;

class CFrameClock : public vorn::ITimeSource {
 public:
  vorn::types::ticks GetTicks() override { return myNow; }
  void Advance(vorn::types::ticks ms) { myNow += ms; }

 private:
  vorn::types::ticks myNow = 1000;
};

vorn::CAppConsole* Basic() {
  return vorn::CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace();
}

// The program started in a scratch folder with the game in play.
CGorblinTask* StartGame(CFrameClock* clock) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  char folder[] = "/tmp/vorn_bench_XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return nullptr;
  if (symlink(VORN_SOURCE_DIR "/data", "data") != 0) return nullptr;
  vorn::SetTimeSource(vorn::CSmartPtr<vorn::ITimeSource>(clock));
  std::ofstream("autoexec.txt") << "taskload( \"sdl\" )\n"
                                   "taskload( \"sdl_mixer\" )\n"
                                   "starttask( \"window\", \"window\", 1000, 800, 600, 32 )\n"
                                   "starttask( \"event\", \"event\", 5 )\n"
                                   "starttask( \"audio\", \"Audio\", 50 )\n"
                                   "starttask( \"gfx\", \"gfx\", 100 )\n"
                                   "starttask( \"game\", \"game\", 20 )\n";
  Basic()->ExecuteFile("autoexec.txt");
  vorn::CGameTask* task =
      dynamic_cast<vorn::CGameTask*>(vorn::CTaskFactory::GetSingletonPtr()->FindTask("game"));
  if (task == nullptr || task->GetGame() == nullptr) return nullptr;
  return task->GetGame();
}

// Clicks through the title, the help or the game-over screen.
void KeepPlaying(CGorblinTask* game, CFrameClock* clock) {
  vorn::CEventManager* events = vorn::CEventManager::GetSingletonPtr();
  while (game->IsShowingScreen()) {
    events->OnMouseMove(400, 400);
    events->OnMouseButtonDown(1);
    events->OnMouseButtonUp(1);
    clock->Advance(16);
    vorn::CTaskManager::GetSingletonPtr()->RunOnce();
  }
}

unsigned int FixedSeed() { return 7; }

// Ends whatever was going on and starts a new game with nothing kept.
void StartAfresh(CGorblinTask* game, CFrameClock* clock) {
  if (!game->IsShowingScreen()) game->GameOver();
  vorn::DropKeptSprites();
  KeepPlaying(game, clock);
}

void BM_GameFrame(benchmark::State& state) {
  static CFrameClock* clock = new CFrameClock;  // owned by the global time source
  vorn::CPhysicsWorld::SetSeedSource(FixedSeed);
  static CGorblinTask* game = StartGame(clock);
  if (game == nullptr) {
    state.SkipWithError("the game did not start");
    return;
  }
  StartAfresh(game, clock);
  const int extra = static_cast<int>(state.range(0));
  vorn::CPhysicsWorld* world = game->GetWorld();
  vorn::CScreenLayer* layer = vorn::CScreenLayer::GetSingletonPtr();
  // The level, the game's own kitten when one is in play, and the extras.
  auto wanted = [&] {
    return vorn::CPhysicsWorld::LEVEL_BODIES + (game->GetRules().IsKittenInPlay() ? 1 : 0) + extra;
  };
  long bodies = 0;
  long kept = 0;
  long drawn = 0;
  long games = 0;
  for (auto _ : state) {
    if (game->IsShowingScreen() || (extra > 0 && world->GetBodyCount() < wanted())) {
      state.PauseTiming();
      if (game->IsShowingScreen()) ++games;
      KeepPlaying(game, clock);
      while (world->GetBodyCount() < wanted()) Basic()->Execute("game::kitten");
      state.ResumeTiming();
    }
    clock->Advance(16);
    vorn::CTaskManager::GetSingletonPtr()->RunOnce();
    bodies += world->GetBodyCount();
    kept += vorn::GetKeptSpriteCount();
    drawn += static_cast<long>(layer->GetChildren().size());
  }
  const auto average = benchmark::Counter::kAvgIterations;
  state.counters["bodies"] = benchmark::Counter(static_cast<double>(bodies), average);
  // Popups, signs and effects on show.
  state.counters["kept_sprites"] = benchmark::Counter(static_cast<double>(kept), average);
  // Every sprite on the screen layer.
  state.counters["layer_sprites"] = benchmark::Counter(static_cast<double>(drawn), average);
  state.counters["games_ended"] = static_cast<double>(games);
}

BENCHMARK(BM_GameFrame)->Arg(0)->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame)->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
