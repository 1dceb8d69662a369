// The names of one drop, read from the system in one place: a drop handle (WM_DROPFILES, or the
// CF_HDROP of an OLE drag's data object). Each name is kept in both forms the program needs: the
// system's UTF-16, handed back to the shell and the file system, and UTF-8, which the planner,
// the preview and the messages take.
#pragma once

#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include <cstddef>
#include <string>
#include <vector>

namespace vantro {

struct DroppedItems {
  std::vector<std::wstring> wide;  // in drop order
  std::vector<std::string> utf8;   // the same names, in the same order

  size_t size() const { return wide.size(); }
  bool empty() const { return wide.empty(); }
  // The same drop: the same names in the same order.
  bool operator==(const DroppedItems& other) const { return wide == other.wide; }
};

// Every name of a drop, in order, whole, however many and however long; the handle stays
// valid. Names the shell cannot give are skipped.
DroppedItems ReadDroppedItems(HDROP drop);

// The files a data object carries (its CF_HDROP); none when it carries no files. The data
// object is only read: what it holds stays the source's.
DroppedItems ReadDroppedItems(IDataObject* data);

}  // namespace vantro
