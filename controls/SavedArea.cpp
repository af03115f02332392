/*
 * Copies a screen rectangle into one heap block and later puts it back, from the block or by
 * repainting.
 */
#include "controls/SavedArea.h"

#include "controls/ProgramLoop.h"
#include "input/Input.h"
#include "platform/graph/Graph.h"
#include "platform/heap/Heap.h"

namespace kirra {

SavedArea::~SavedArea()
{
    if (pixels_ != nullptr) pc::FreeMem(pixels_);
}

bool SavedArea::Save(const Rect& r)
{
    // A second Save drops the earlier copy first, so its room can serve the new one; if the heap
    // refuses, pixels_ is null and Restore does nothing.
    if (pixels_ != nullptr) pc::FreeMem(pixels_);
    pixels_ = pc::GetMem(graph::ImageSize(r.x1, r.y1, r.x2, r.y2));
    if (pixels_ == nullptr) {
        Beep();
        return false;
    }
    area_ = r;
    const ProgramLoop* loop = ProgramLoop::Current();
    ticksBefore_ = loop != nullptr ? loop->TicksDelivered() : 0;
    // The pointer is hidden so that it is not copied into the kept pixels.
    HideMouse();
    graph::GetImage(r.x1, r.y1, r.x2, r.y2, pixels_);
    ShowMouse();
    return true;
}

void SavedArea::Restore()
{
    if (pixels_ == nullptr) return;
    ProgramLoop* loop = ProgramLoop::Current();
    if (loop != nullptr && loop->TicksDelivered() != ticksBefore_) {
        loop->RepaintArea(area_);
    } else {
        HideMouse();
        graph::PutImage(area_.x1, area_.y1, pixels_, graph::COPY_PUT);
        ShowMouse();
    }
    pc::FreeMem(pixels_);
    pixels_ = nullptr;
}

}  // namespace kirra
