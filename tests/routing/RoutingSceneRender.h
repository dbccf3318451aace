#pragma once

#include <string>

#include "RoutingPass.h"
#include "RoutingScene.h"
#include "platform/pictal/PictalBitmap.h"

// A routed scene as a picture, to look at a routing result: white drawing, grey boxes, white pin
// squares, and every found path as the editor draws links, a polyline with corners of radius 12.
WPXBitmap RenderRoutedScene(const TRoutingScene& AScene, const TRoutingPassResult& AResult);

// Routes the scene with the editor's path finder and writes the picture to APngFile.
void WriteRoutedScenePng(const TRoutingScene& AScene, const std::string& APngFile);
