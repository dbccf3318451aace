#pragma once

// The main of a paint benchmark program, under Qt's application class TApplication.

#include <benchmark/benchmark.h>

#include "PaintScene.h"

template <class TApplication>
int RunPaintBenchmarks(int argc, char** argv) {
    TApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    FreeSharedRoutedDiagram();
    benchmark::Shutdown();
    return 0;
}
