// Reading our windows as a screen reader does: the client object through
// AccessibleObjectFromWindow, its children through AccessibleChildren; and the WinEvents the
// program raises, recorded through an out-of-context hook (delivered while the thread pumps).
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace vantro::testing {

struct ReadItem {
  std::wstring name;
  long role = 0;
  long state = 0;
  std::wstring shortcut;
  std::wstring action;
  RECT screen{};  // accLocation
};

struct ReadWindow {
  bool found = false;
  ReadItem self;
  std::vector<ReadItem> children;
};

inline std::wstring TakeBstr(BSTR text) {
  std::wstring out = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return out;
}

inline ReadItem ReadOne(IAccessible* object, long child) {
  ReadItem item;
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  BSTR text = nullptr;
  if (object->get_accName(id, &text) == S_OK) item.name = TakeBstr(text);
  text = nullptr;
  if (object->get_accKeyboardShortcut(id, &text) == S_OK) item.shortcut = TakeBstr(text);
  text = nullptr;
  if (object->get_accDefaultAction(id, &text) == S_OK) item.action = TakeBstr(text);
  VARIANT value;
  VariantInit(&value);
  if (SUCCEEDED(object->get_accRole(id, &value)) && value.vt == VT_I4) item.role = value.lVal;
  VariantInit(&value);
  if (SUCCEEDED(object->get_accState(id, &value)) && value.vt == VT_I4) item.state = value.lVal;
  long x = 0, y = 0, w = 0, h = 0;
  if (SUCCEEDED(object->accLocation(&x, &y, &w, &h, id))) item.screen = RECT{x, y, x + w, y + h};
  return item;
}

// The client object of `hwnd` and its children, simple or objects of their own.
inline ReadWindow ReadClient(HWND hwnd) {
  ReadWindow read;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    return read;
  }
  read.found = true;
  read.self = ReadOne(object, CHILDID_SELF);
  long count = 0;
  object->get_accChildCount(&count);
  std::vector<VARIANT> children(static_cast<size_t>(count));
  long got = 0;
  if (count > 0 && SUCCEEDED(AccessibleChildren(object, 0, count, children.data(), &got))) {
    for (long i = 0; i < got; ++i) {
      VARIANT& child = children[static_cast<size_t>(i)];
      if (child.vt == VT_I4) {
        read.children.push_back(ReadOne(object, child.lVal));
      } else if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
        IAccessible* own = nullptr;
        if (SUCCEEDED(
                child.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&own)))) {
          read.children.push_back(ReadOne(own, CHILDID_SELF));
          own->Release();
        }
      }
      VariantClear(&child);
    }
  }
  object->Release();
  return read;
}

struct WinEventSeen {
  DWORD event = 0;
  HWND hwnd = nullptr;
  LONG object = 0;
  LONG child = 0;
};

// Records the events from `first` to `last` the process raises while it lives.
class WinEventRecorder {
 public:
  WinEventRecorder(DWORD first, DWORD last) {
    seen().clear();
    hook_ = SetWinEventHook(first, last, nullptr, &Record, GetCurrentProcessId(), 0,
                            WINEVENT_OUTOFCONTEXT);
  }
  ~WinEventRecorder() {
    if (hook_ != nullptr) UnhookWinEvent(hook_);
  }
  WinEventRecorder(const WinEventRecorder&) = delete;
  WinEventRecorder& operator=(const WinEventRecorder&) = delete;
  bool hooked() const { return hook_ != nullptr; }
  static std::vector<WinEventSeen>& seen() {
    static std::vector<WinEventSeen> events;
    return events;
  }
  // How many of `event` came for the client area of `hwnd` (child ids in `children`).
  static std::vector<LONG> ChildrenOf(DWORD event, HWND hwnd) {
    std::vector<LONG> children;
    for (const WinEventSeen& e : seen()) {
      if (e.event == event && e.hwnd == hwnd && e.object == OBJID_CLIENT) {
        children.push_back(e.child);
      }
    }
    return children;
  }

 private:
  static void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                              DWORD) {
    seen().push_back(WinEventSeen{event, hwnd, object, child});
  }
  HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace vantro::testing
