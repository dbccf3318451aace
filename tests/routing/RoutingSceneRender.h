#pragma once

#include <string>

#include "RoutingPass.h"
#include "RoutingScene.h"
#include "platform/pictal/PictalBitmap.h"

// Routes may leave the drawing for the grid's margin; the picture shows this much of it on every
// side, so drawing point (x, y) is pixel (x + margin, y + margin).
constexpr int32_t RoutedSceneMargin = 128;

// A routed scene as a picture, to look at a routing result: white drawing on a light grey margin, grey boxes,
// white pin squares, and every found path as the editor draws links, a polyline with corners of radius 12.
WPXBitmap RenderRoutedScene(const TRoutingScene& AScene, const TRoutingPassResult& AResult);

// Routes the scene with the editor's path finder and writes the picture to APngFile.
void WriteRoutedScenePng(const TRoutingScene& AScene, const std::string& APngFile);
