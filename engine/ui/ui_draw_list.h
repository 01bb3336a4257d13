#pragma once
// The screen's look as plain pieces for a renderer: the UI graphics in draw order become flat
// quads, texts and masked quads (scratch layers), with every UI-specific look already applied (a
// button's tint and its round face, an image's fill and aspect, a turned element's turn about its
// pivot; scratch layers stay upright). Screen pixels, origin top-left. The world's CanvasList hands
// them to the renderer as a screen layer of order `canvas_layer_order`.
#include "engine/graphics/screen_layer.h"

namespace engine {

class World;

constexpr int canvas_layer_order = 0;

// Every enabled graphic on the screen canvases, bottom first.
void draw_ui_graphics(World& world, ScreenDrawSink& sink);

}  // namespace engine
