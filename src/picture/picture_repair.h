// Picture files that were cut short or damaged (an interrupted copy, a bad sector): the part of
// them that can still be shown, for a decoder that refuses the file as it is.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace vantro {

// A GIF: its header and its frames up to the first one that is incomplete or damaged (blocks
// cut off, LZW data with codes not yet defined, too few pixels or an impossible code size),
// closed with a trailer. Frames after a damaged one are left out too: a GIF frame may draw on
// top of the ones before it. Nothing when not even the first frame is whole.
// A JPEG that does not end with its end marker (a file cut short): the bytes with the marker
// added, so that the decoder shows the part that is there.
// Nothing either when the bytes are neither, or when they would come out unchanged.
std::optional<std::vector<unsigned char>> RepairPicture(const unsigned char* data, size_t size);

}  // namespace vantro
