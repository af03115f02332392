#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/graph/Graph.h"

namespace kirra {

namespace bgi {

// What the classic names share on their way to the graphics library.

// Whether a machine runs. When none does (before initgraph, after
// closegraph, or with no display) the call is noted as made without
// graphics, for graphresult, and the caller draws nothing.
bool On();

// Notes `result` for graphresult while no machine runs.
void NoteOffline(int result);

// graphresult's answer while no machine runs, which it then clears.
int TakeOfflineResult();

// The text a string argument stands for: a null pointer is no text.
std::string_view Text(const char* text);

// The points of a polygon as the library takes them, from `count` pairs of
// x, y; none for a null pointer or a count below 1.
std::vector<graph::PointType> Points(int count, const int* pairs);

// A string the program keeps a pointer to until the next call of the same
// routine, as the classic library's own static strings.
char* Kept(std::string& keeper, std::string text);

// Starts keeping the mouse events of a new run for ismouseclick and
// getmouseclick (the driver's event handler), and the window's size back at
// the whole screen.
void WatchMouse();

// The last column and row of the window initwindow opened: the screen's,
// unless it asked for less.
int WindowMaxX();
int WindowMaxY();

// The work buffer's size that setgraphbufsize asked for before initgraph.
unsigned BufferSizeForStart();
void SetBufferSizeForStart(unsigned size);

}  // namespace bgi

}  // namespace kirra
