// Cuts a window to the polygon of an outline file.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "picture/outline.h"

namespace vantro {

// Makes the polygon (in device pixels) the window's visible and clickable area (winding fill)
// and sizes the window to the polygon's extent. Returns false, leaving the window as it was, for
// fewer than 3 points.
bool ShapeWindow(HWND hwnd, const std::vector<OutlinePoint>& points);

// The outline file's points (96-DPI pixels), or nothing for a missing or malformed file.
std::optional<std::vector<OutlinePoint>> ReadOutlineFile(const std::filesystem::path& outline_file);

// Reads the outline file and shapes the window by it at the window's display scale. A missing
// or malformed file leaves the window as it was and returns false.
bool ShapeWindow(HWND hwnd, const std::filesystem::path& outline_file);

}  // namespace vantro
