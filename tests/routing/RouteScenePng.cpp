// route_scene_png SCENE FILE: routes one of the shared scenes ("small", "medium" or "large") and
// writes the picture of the result to FILE, to look at by hand.

#include <cstdio>
#include <string>

#include "RoutingSceneRender.h"
#include "platform/rtl/Exceptions.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s small|medium|large FILE.png\n", argv[0]);
        return 2;
    }
    const std::string Name = argv[1];
    try {
        if (Name == "small")
            WriteRoutedScenePng(MakeSmallRoutingScene(), argv[2]);
        else if (Name == "medium")
            WriteRoutedScenePng(MakeMediumRoutingScene(), argv[2]);
        else if (Name == "large")
            WriteRoutedScenePng(MakeLargeRoutingScene(), argv[2]);
        else {
            std::fprintf(stderr, "unknown scene %s\n", argv[1]);
            return 2;
        }
    } catch (const Exception& E) {
        std::fprintf(stderr, "%s\n", E.GetMessage().c_str());
        return 1;
    }
    return 0;
}
