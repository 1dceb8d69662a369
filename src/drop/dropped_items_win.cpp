#include "drop/dropped_items_win.h"

#include <shlobj.h>

#include "data/wide_win.h"

namespace vantro {

namespace {

// Reads the names straight from the drop's memory block (a DROPFILES header followed by the
// NUL-separated wide names) in one pass. Asking the shell name by name walks the list from its
// start each time, which for a drop of tens of thousands of files takes seconds. Returns false
// when the block is not of that form, so that the caller asks the shell instead.
bool ReadDropBlock(HGLOBAL drop, UINT count, std::vector<std::wstring>* names) {
  const SIZE_T size = GlobalSize(drop);
  const auto* block = static_cast<const unsigned char*>(GlobalLock(drop));
  if (block == nullptr) return false;
  bool ok = false;
  const auto* header = reinterpret_cast<const DROPFILES*>(block);
  const bool listed =
      size >= sizeof(DROPFILES) && header->pFiles >= sizeof(DROPFILES) && header->pFiles < size;
  if (listed && !header->fWide && block[header->pFiles] == 0) {
    // An empty list of ANSI names: the shell would count on past its end.
    names->clear();
    ok = true;
  } else if (listed && header->fWide) {
    const auto* p = reinterpret_cast<const wchar_t*>(block + header->pFiles);
    const auto* end = reinterpret_cast<const wchar_t*>(block + size);
    std::vector<std::wstring> found;
    found.reserve(count);
    while (p < end && *p != L'\0') {
      const wchar_t* start = p;
      while (p < end && *p != L'\0') ++p;
      if (p == end) break;  // a name without its NUL: not a block to trust
      found.emplace_back(start, p);
      ++p;
    }
    // A list that ends within the block is the drop whatever the shell counts: for an empty
    // one, Wine's count runs on past its end into whatever follows.
    if (found.size() == count || (p < end && *p == L'\0')) {
      *names = std::move(found);
      ok = true;
    }
  }
  GlobalUnlock(drop);
  return ok;
}

}  // namespace

DroppedItems ReadDroppedItems(HDROP drop) {
  DroppedItems items;
  if (drop == nullptr) return items;
  // Counted in 32 bits: a drop may hold more than 32767 files.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::wstring>& names = items.wide;
  if (!ReadDropBlock(drop, count, &names)) {
    names.reserve(count);
    for (UINT i = 0; i < count; ++i) {
      const UINT length = DragQueryFileW(drop, i, nullptr, 0);
      if (length == 0) continue;
      std::wstring name(length + 1, L'\0');
      name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
      names.push_back(std::move(name));
    }
  }
  // An empty name would end the shell's list early and drop the names after it.
  std::erase_if(names, [](const std::wstring& name) { return name.empty(); });
  items.utf8.reserve(names.size());
  for (const std::wstring& name : names) items.utf8.push_back(Narrow(name));
  return items;
}

DroppedItems ReadDroppedItems(IDataObject* data) {
  if (data == nullptr) return {};
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (data->GetData(&format, &medium) != S_OK) return {};
  DroppedItems items;
  // The medium is the source's (or OLE's): it is read where it is and released unchanged.
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr &&
      GlobalSize(medium.hGlobal) >= sizeof(DROPFILES)) {
    items = ReadDroppedItems(static_cast<HDROP>(medium.hGlobal));
  }
  ReleaseStgMedium(&medium);
  return items;
}

}  // namespace vantro
