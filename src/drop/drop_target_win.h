// The drop window as an OLE drop target: a drag of files over it is reported as it enters,
// moves, leaves and drops, so that the window can tell what the drop would do before it lands.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <functional>

#include "drop/dropped_items_win.h"

namespace vantro {

class OleDropTarget final : public IDropTarget {
 public:
  // A drag of files entered the window: the names it carries (none when it carries no files);
  // returns the effect the cursor shows while it stays.
  std::function<DWORD(const DroppedItems& items)> on_enter;
  // The drag left the window, or was dropped (before on_drop).
  std::function<void()> on_leave;
  // The files were dropped: their names, read before the drag's data goes back to its source.
  // Returns the effect to report to the source.
  std::function<DWORD(DroppedItems items)> on_drop;

  OleDropTarget() = default;
  OleDropTarget(const OleDropTarget&) = delete;
  OleDropTarget& operator=(const OleDropTarget&) = delete;
  ~OleDropTarget() = default;

  // Registers with OLE for `window` (OLE must be initialized on this thread); false when OLE
  // refuses. Revoke before the window goes.
  bool Register(HWND window);
  void Revoke();
  bool registered() const { return window_ != nullptr; }

  // IUnknown. The object lives as long as its owner; the count only serves OLE's bookkeeping.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDropTarget.
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override;

 private:
  HWND window_ = nullptr;
  LONG references_ = 0;
  bool inside_ = false;  // between DragEnter and DragLeave or Drop
  DWORD effect_ = DROPEFFECT_NONE;
};

}  // namespace vantro
