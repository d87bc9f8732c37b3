// One console line of many statements: the time must grow linearly with the
// line's length. "Empty" is a line of ";" only; "Commands" is "f;f;...",
// whose statements past the line's execution budget are skipped.

#include <benchmark/benchmark.h>

#include <string>

#include "vorn/console/cconsole.h"
#include "vorn/console/cconsolecommandbinding.h"
#include "vorn/utils/logger/clogger.h"

namespace {

class CNothingCommand : public vorn::CConsoleCommandBinding {
 public:
  std::string Execute(vorn::CConsoleParams&) override { return ""; }
  std::string Execute() override { return ""; }
};

void RunLine(benchmark::State& state, const std::string& line) {
  vorn::GetLogger()->SetFileMinLevel(100);
  CNothingCommand command;
  vorn::CConsole console;
  console.AddCommand("f", &command);
  for (auto _ : state) benchmark::DoNotOptimize(console.Execute(line));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}

void BM_ConsoleLineEmptyStatements(benchmark::State& state) {
  RunLine(state, std::string(static_cast<size_t>(state.range(0)), ';'));
}

void BM_ConsoleLineCommands(benchmark::State& state) {
  std::string line = "f";
  for (int64_t i = 1; i < state.range(0); ++i) line += ";f";
  RunLine(state, line);
}

void BM_ConsoleLineQuotedParameters(benchmark::State& state) {
  std::string line = "f(";
  for (int64_t i = 0; i < state.range(0); ++i) line += i == 0 ? "\"a\"" : ",\"a\"";
  RunLine(state, line + ")");
}

BENCHMARK(BM_ConsoleLineEmptyStatements)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(BM_ConsoleLineCommands)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(BM_ConsoleLineQuotedParameters)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

}  // namespace
