/*
 * Implements an OLE drop target for one window. On entry it copies the dragged file list to ask
 * on_enter which effect to show, repeats that effect on every move, and on drop hands a fresh copy
 * to on_drop. inside_ and effect_ carry state from DragEnter to Drop; DragLeave clears them and
 * calls on_leave once.
 */
#include "app/ole_drop_target_win.h"

#include <shlobj.h>

#include <cstring>

#include "app/drop_files_win.h"

namespace vantro {

HDROP CopyDropFiles(IDataObject* data) {
  if (data == nullptr) return nullptr;
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (data->GetData(&format, &medium) != S_OK) return nullptr;
  HGLOBAL copy = nullptr;
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
    // The source's block is the source's (or OLE's) to free: the drop gets a block of its own.
    const SIZE_T size = GlobalSize(medium.hGlobal);
    const void* from = GlobalLock(medium.hGlobal);
    // A block smaller than a DROPFILES header is not copied, so the function returns null.
    if (from != nullptr && size >= sizeof(DROPFILES)) {
      copy = GlobalAlloc(GMEM_MOVEABLE, size);
      if (void* to = copy != nullptr ? GlobalLock(copy) : nullptr; to != nullptr) {
        std::memcpy(to, from, size);
        GlobalUnlock(copy);
      }
    }
    if (from != nullptr) GlobalUnlock(medium.hGlobal);
  }
  // The medium is released on every path once GetData succeeded, including when the copy failed.
  ReleaseStgMedium(&medium);
  return static_cast<HDROP>(copy);
}

bool OleDropTarget::Register(HWND window) {
  Revoke();
  if (RegisterDragDrop(window, this) != S_OK) return false;
  window_ = window;
  return true;
}

void OleDropTarget::Revoke() {
  if (window_ == nullptr) return;
  RevokeDragDrop(window_);
  window_ = nullptr;
  // A drag still inside is ended here so that on_leave runs once the window stops taking drops.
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
  return static_cast<ULONG>(InterlockedDecrement(&references_));
}

HRESULT OleDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  std::vector<std::wstring> names;
  if (const HDROP drop = CopyDropFiles(data); drop != nullptr) {
    names = DroppedNames(drop);
    // Here the copy serves only to read the names, so it is freed at once.
    DragFinish(drop);
  }
  inside_ = true;
  effect_ = on_enter ? on_enter(names) : DROPEFFECT_NONE;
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
  // The effect shown during the drag is captured before DragLeave resets effect_.
  const DWORD shown = inside_ ? effect_ : DROPEFFECT_NONE;
  DragLeave();
  *effect = DROPEFFECT_NONE;
  if (shown == DROPEFFECT_NONE) return S_OK;
  const HDROP drop = CopyDropFiles(data);
  if (drop == nullptr) return S_OK;
  // Without a handler the copied list is freed; with one, the handle goes to on_drop and is not
  // freed here.
  if (!on_drop) {
    DragFinish(drop);
    return S_OK;
  }
  *effect = on_drop(drop);
  return S_OK;
}

}  // namespace vantro
