// What the popup menu draws with: item pictures made from bitmap resources, greyed icons, check
// marks, plain fills and frames.
#pragma once

#include <windows.h>

#include "base/handles_win.h"

namespace vantro {

// An icon of size x size made from a bitmap resource: pixels of `transparent` colour become
// see-through, the rest is scaled to the size (nearest pixel, keeping the drawing's sharp edges).
UniqueIcon IconFromBitmapResource(HMODULE module, int bitmap_id, COLORREF transparent, int size);

void FillSolid(HDC dc, const RECT& rect, COLORREF color);
void FrameSolid(HDC dc, const RECT& rect, COLORREF color, int thickness);

// A checked item: a frame around its picture, or a tick where it has none.
void DrawCheck(HDC dc, const RECT& box, bool framed, COLORREF ink);

// An icon drawn as a greyed item shows it: in grey, faded into the panel.
void DrawGreyedIcon(HDC dc, int x, int y, HICON icon, int size);

}  // namespace vantro
