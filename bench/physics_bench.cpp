// One physics step of the game's arena: the level, the player steered to
// the pointer, and a number of kittens spawned as the console does. The
// pointer stays under the first kitten, so that it lands on the player body.
//
// "Falling" measures the first 120 steps after the kittens are spawned;
// "Settled" measures steps after 230 steps, when the kittens have come down.
// Each measured step starts from the same scene, restored outside the timing
// every few steps, so that kittens leaving the arena do not thin it out. The
// reset draws from a fixed seed, so that every run measures the same scene.

#include <benchmark/benchmark.h>

#include <vector>

#include "gorblin/physics/cphysicstask.h"
#include "vorn/platform/crt.h"

namespace {

using vorn::CPhysicsTask;
using vorn::CPhysicsWorld;
using vorn::RigidBody;

unsigned int FixedSeed() { return 2024u; }

void SteerToFirstKitten(CPhysicsTask& task) {
  CPhysicsWorld& world = *task.GetWorld();
  if (world.GetBodyCount() <= CPhysicsWorld::LEVEL_BODIES) {
    task.SetMouse(400, 400);
    return;
  }
  const RigidBody& kitten = world.GetBody(CPhysicsWorld::LEVEL_BODIES);
  task.SetMouse(static_cast<int>(kitten.position.x * 6 + 400), 400);
}

void BuildArena(CPhysicsTask& task, int kittens, int steps) {
  CPhysicsWorld::SetSeedSource(FixedSeed);
  task.Reset();
  CPhysicsWorld::SetSeedSource(nullptr);
  vorn::platform::SRand(2024);
  for (int i = 0; i < kittens; ++i) task.SpawnKitten();
  for (int i = 0; i < steps; ++i) {
    SteerToFirstKitten(task);
    task.Step(15);
  }
}

void Restore(CPhysicsWorld& world, const std::vector<RigidBody>& scene) {
  world.RemoveAllBodies();
  for (const RigidBody& b : scene) world.AppendBody(b);
}

// Steps from the scene after `warmUp` steps, `stepsPerScene` at a time.
void RunArena(benchmark::State& state, int warmUp, int stepsPerScene) {
  const int kittens = static_cast<int>(state.range(0));
  CPhysicsTask task;
  CPhysicsWorld& world = *task.GetWorld();
  BuildArena(task, kittens, warmUp);
  std::vector<RigidBody> scene;
  for (int i = 0; i < world.GetBodyCount(); ++i) scene.push_back(world.GetBody(i));

  int steps = 0;
  long contacts = 0;
  for (auto _ : state) {
    if (steps == stepsPerScene) {
      state.PauseTiming();
      Restore(world, scene);
      steps = 0;
      state.ResumeTiming();
    }
    SteerToFirstKitten(task);
    task.Step(15);
    contacts += world.GetContactCount();
    ++steps;
  }
  state.counters["bodies"] = static_cast<double>(scene.size());
  state.counters["contacts"] =
      benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}

void BM_ArenaFalling(benchmark::State& state) { RunArena(state, 0, 120); }
void BM_ArenaSettled(benchmark::State& state) { RunArena(state, 230, 20); }

BENCHMARK(BM_ArenaFalling)->Arg(1)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaSettled)->Arg(1)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
