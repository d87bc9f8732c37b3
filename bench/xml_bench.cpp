// One start tag with many attributes: the time must grow linearly with the
// number of attributes, with quoted and with unquoted values.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "vorn/utils/xml/cxmlparser.h"

namespace {

// Adds up the attributes of every start tag the parser reports, so each parse has a result the
// benchmark keeps.
class CCountingHandler : public vorn::IXmlHandler {
 public:
  void StartElement(const std::string&, const vorn::XmlAttributes& attributes) override {
    count += attributes.size();
  }
  size_t count = 0;
};

// Builds one self-closing tag with range(0) attributes before timing starts, e.g. 2 quoted gives
// <element k0="v" k1="v"/>.
void ParseTag(benchmark::State& state, bool quoted) {
  std::string text = "<element";
  for (int64_t i = 0; i < state.range(0); ++i) {
    text += " k" + std::to_string(i) + (quoted ? "=\"v\"" : "=v");
  }
  text += "/>\n";
  for (auto _ : state) {
    // A new stream, handler and parser each iteration, so no state carries between runs.
    std::istringstream in(text);
    CCountingHandler handler;
    vorn::CXmlParser parser;
    parser.SetHandler(&handler);
    parser.ParseStream(in);
    benchmark::DoNotOptimize(handler.count);
  }
  state.SetComplexityN(state.range(0));
}

void BM_XmlTagQuotedAttributes(benchmark::State& state) { ParseTag(state, true); }
void BM_XmlTagUnquotedAttributes(benchmark::State& state) { ParseTag(state, false); }

// Runs 1024, 4096, 16384, 65536 and 262144 attributes, fitting time against the N set by
// SetComplexityN.
BENCHMARK(BM_XmlTagQuotedAttributes)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_XmlTagUnquotedAttributes)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oNLogN);

}  // namespace
