/*
 * Passes OLE's drag callbacks on to the on_enter, on_leave and on_drop functions. The effect
 * on_enter chooses is stored in effect_ and repeated by every DragOver while inside_ is set.
 * DragLeave clears both and calls on_leave only once per entry. Drop acts only when the entered
 * effect was not none, and it reads the names again from the dropped data.
 */
#include "drop/drop_target_win.h"

namespace vantro {

bool OleDropTarget::Register(HWND window) {
  // Revoking first means registering again, even for another window, never leaves the earlier
  // registration behind.
  Revoke();
  if (RegisterDragDrop(window, this) != S_OK) return false;
  window_ = window;
  return true;
}

void OleDropTarget::Revoke() {
  if (window_ == nullptr) return;
  RevokeDragDrop(window_);
  window_ = nullptr;
  // A drag still over the window when it is revoked ends here, so on_leave still runs.
  if (inside_) DragLeave();
}

HRESULT OleDropTarget::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
    *out = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG OleDropTarget::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG OleDropTarget::Release() {
  // Reaching zero deletes nothing, because the owner holds the object.
  return static_cast<ULONG>(InterlockedDecrement(&references_));
}

HRESULT OleDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  const DroppedItems items = ReadDroppedItems(data);
  inside_ = true;
  effect_ = on_enter ? on_enter(items) : DROPEFFECT_NONE;
  *effect = effect_;
  return S_OK;
}

HRESULT OleDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  *effect = inside_ ? effect_ : DROPEFFECT_NONE;
  return S_OK;
}

HRESULT OleDropTarget::DragLeave() {
  if (!inside_) return S_OK;
  inside_ = false;
  effect_ = DROPEFFECT_NONE;
  if (on_leave) on_leave();
  return S_OK;
}

HRESULT OleDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  const DWORD shown = inside_ ? effect_ : DROPEFFECT_NONE;
  // Drop starts from DROPEFFECT_NONE, so the source sees no effect unless on_drop returns one.
  DragLeave();
  *effect = DROPEFFECT_NONE;
  // A drag that showed no effect on entry is refused without reading its data.
  if (shown == DROPEFFECT_NONE) return S_OK;
  DroppedItems items = ReadDroppedItems(data);
  if (items.empty() || !on_drop) return S_OK;
  *effect = on_drop(std::move(items));
  return S_OK;
}

}  // namespace vantro
