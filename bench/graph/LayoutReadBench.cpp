// Reading the value lines of a layout item: a file of about 1 MiB of distinct names, and one of
// names that are each removed again, must read in time linear in its lines.

#include <benchmark/benchmark.h>

#include <string>

#include "graph/VLEditorGraphLoader.h"
#include "support/TempFolder.h"

namespace {

// About ABytes of value lines "    <V<i> <i>/>", followed (when ARemove) by a line that removes
// each name again, and the item's closing line.
std::string ItemLines(size_t ABytes, bool ARemove) {
    std::string Adds, Removes;
    for (int I = 0; Adds.size() + Removes.size() < ABytes; ++I) {
        const std::string Name = "V" + std::to_string(I);
        Adds += "    <" + Name + " " + std::to_string(I) + "/>\r\n";
        if (ARemove) Removes += "    <" + Name + " />\r\n";
    }
    return Adds + Removes + "  </COMPONENT>\r\n";
}

void ReadItem(benchmark::State& AState, bool ARemove) {
    TTempFolder Temp;
    const std::string Path = Temp.PathOf("Unit1.vld");
    const std::string Text = ItemLines(size_t{1} << 20, ARemove);
    TTempFolder::Put(Path, Text);
    for (auto _ : AState) {
        IPtr<IVLEStorageItem> Item = TVLEComponentStorageItem::ClassRef()->CreateLoad("Box1");
        TTextFile F;
        AssignFile(F, Path);
        Reset(F);
        TVLEGraphLoader::ReadComponent(F, Item);
        benchmark::DoNotOptimize(Item->Instance()->GetValues().GetCount());
    }
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations() * Text.size()));
}

void BM_ReadDistinctValues(benchmark::State& AState) {
    ReadItem(AState, false);
}
void BM_ReadValuesRemovedAgain(benchmark::State& AState) {
    ReadItem(AState, true);
}

BENCHMARK(BM_ReadDistinctValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadValuesRemovedAgain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
