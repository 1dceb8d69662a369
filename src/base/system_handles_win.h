// RAII owners for the handles of the system that are no GDI or USER object (handles_win.h has
// those): kernel objects, find handles, drop handles, item lists and task memory of the shell,
// COM on a thread and COM interfaces, and hooks, which count as GUI objects (gui_counts_win.h).
#pragma once

#include <windows.h>
// After windows.h.
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <utility>

#include "base/handles_win.h"

namespace vantro {

// Owns one handle; Traits gives the empty value and the close, and a kind (kKind) when the live
// count of such handles is kept (gui_counts_win.h).
template <typename Traits>
class ScopedHandle {
 public:
  using Handle = typename Traits::Handle;
  ScopedHandle() = default;
  explicit ScopedHandle(Handle h) : h_(h) { Count(h_, +1); }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ScopedHandle(ScopedHandle&& o) noexcept : h_(std::exchange(o.h_, Traits::None())) {}
  ScopedHandle& operator=(ScopedHandle&& o) noexcept {
    if (this != &o) reset(std::exchange(o.h_, Traits::None()));
    return *this;
  }
  ~ScopedHandle() { reset(); }

  Handle get() const { return h_; }
  explicit operator bool() const { return h_ != Traits::None(); }
  // Takes a new handle (or none) in place of the one held, which is closed.
  void reset(Handle h = Traits::None()) {
    if (h_ != Traits::None()) {
      Traits::Close(h_);
      Count(h_, -1);
    }
    h_ = h;
    Count(h_, +1);
  }
  // For a call that hands out a handle through a pointer: the one held is closed first. Not for
  // counted kinds: the handle the call gives would go uncounted.
  Handle* out() {
    static_assert(!kCounted);
    reset();
    return &h_;
  }

 private:
  static constexpr bool kCounted = requires { Traits::kKind; };
  static void Count(Handle h, int change) {
    if constexpr (kCounted) {
      if (h != Traits::None()) CountGuiObject(Traits::kKind, change);
    }
  }

  Handle h_ = Traits::None();
};

struct KernelHandleTraits {
  using Handle = HANDLE;
  static constexpr GuiKind kKind = GuiKind::kKernelHandle;
  static HANDLE None() { return nullptr; }
  static void Close(HANDLE h) { CloseHandle(h); }
};
struct FindHandleTraits {
  using Handle = HANDLE;
  static constexpr GuiKind kKind = GuiKind::kFindHandle;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { FindClose(h); }
};
struct ChangeNotificationTraits {
  using Handle = HANDLE;
  static constexpr GuiKind kKind = GuiKind::kChangeNotification;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { FindCloseChangeNotification(h); }
};
struct DropHandleTraits {
  using Handle = HDROP;
  static HDROP None() { return nullptr; }
  static void Close(HDROP h) { DragFinish(h); }
};
struct ItemIdListTraits {
  using Handle = LPITEMIDLIST;
  static LPITEMIDLIST None() { return nullptr; }
  static void Close(LPITEMIDLIST h) { CoTaskMemFree(h); }
};

// An event, a thread, a process (CloseHandle).
using UniqueKernelHandle = ScopedHandle<KernelHandleTraits>;
// A listing of a folder (FindClose).
using UniqueFind = ScopedHandle<FindHandleTraits>;
// A folder's change notification (FindCloseChangeNotification).
using UniqueChangeNotification = ScopedHandle<ChangeNotificationTraits>;
// The files of a drop (DragFinish).
using UniqueDrop = ScopedHandle<DropHandleTraits>;
// An item list the shell allocated (CoTaskMemFree).
using UniqueItemIdList = ScopedHandle<ItemIdListTraits>;

// A hook of this thread (UnhookWindowsHookEx), counted as a GUI object.
struct HookTraits {
  static constexpr GuiKind kKind = GuiKind::kHook;
  static void Close(HHOOK h) { UnhookWindowsHookEx(h); }
};
using UniqueHook = UniqueHandle<HHOOK, HookTraits>;
// A WH_CBT hook of the calling thread.
inline UniqueHook HookThisThread(HOOKPROC proc) {
  return UniqueHook(SetWindowsHookExW(WH_CBT, proc, nullptr, GetCurrentThreadId()));
}

// COM for the calls of one scope on this thread; balanced however they end.
class ComScope {
 public:
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT hr_;
};

// One reference to a COM interface.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_ != nullptr) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  // For a call that hands out the interface through a pointer.
  void** out() { return reinterpret_cast<void**>(&p_); }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace vantro
