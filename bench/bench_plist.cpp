// Building property-list dictionaries: a 100,000-key list read from text, and the same keys
// stored one by one. Each key's insertion should cost the same however many came before.
// Linked into bench_render, which runs and reports it with the other engine benchmarks.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace {

using engine::PlistValue;
using engine::PropertyList;

std::string listOf(int keys) {
    std::string text = "<plist version=\"1.0\"><dict>";
    for (int i = 0; i < keys; ++i)
        text += "<key>key " + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
    return text + "</dict></plist>";
}

void BM_PlistParseDictionary(benchmark::State& state) {
    std::string text = listOf(int(state.range(0)));
    for (auto _ : state) {
        PlistValue root = PropertyList::parse(text, "bench");
        benchmark::DoNotOptimize(root.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlistParseDictionary)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlistSetKeys(benchmark::State& state) {
    std::vector<std::string> keys;
    for (int i = 0; i < state.range(0); ++i)
        keys.push_back("key " + std::to_string(i));
    for (auto _ : state) {
        PlistValue root = PlistValue::dictionary();
        for (const std::string& key : keys)
            root.set(key, PlistValue::integer(1));
        benchmark::DoNotOptimize(root.find("key 7"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlistSetKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
