/*
 * Builds the IAccessible that AnswerGetObject hands back for a window's client area.
 * AccessibleObject passes IDispatch and most window-level calls to the system's standard object,
 * and answers child ids 1, 2, ... from the parts its AccessibleSource lists. Every call reads the
 * source afresh through link_, a shared cell holding the source pointer. The source's destructor
 * clears that cell, and from then on the calls that check it return CO_E_OBJNOTCONNECTED. Each
 * object starts with one reference, the creator's, and deletes itself when Release brings the
 * count to zero.
 */
#include "base/accessible_win.h"

#include <oleacc.h>

#include <utility>

#include "base/late_bound_win.h"

namespace vantro {
namespace {

using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, IUnknown*);

// The string is length-counted, so all of it is copied, embedded zeros included; the BSTR goes to
// the caller, who frees it as COM out-parameters require.
BSTR MakeBstr(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// The IAccessible handed to readers: the source's answers over the standard object's. It also
// enumerates the source's parts (IEnumVARIANT), which is how AccessibleChildren lists them.
class AccessibleObject final : public IAccessible, public IEnumVARIANT {
 public:
  // Takes its own reference on the standard object and keeps it until the private destructor
  // releases it, so the creator may drop its own reference at once, as AnswerGetObject does.
  AccessibleObject(HWND hwnd, IAccessible* standard, std::shared_ptr<AccessibleSource*> link)
      : hwnd_(hwnd), standard_(standard), link_(std::move(link)) {
    standard_->AddRef();
  }
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // IUnknown and IDispatch come from the IAccessible base, so each of these ids yields the same
    // pointer, as COM identity requires.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
    } else if (iid == IID_IEnumVARIANT) {
      // Without parts of its own the window's children are the standard object's.
      if (!HasParts()) return standard_->QueryInterface(iid, out);
      *out = static_cast<IEnumVARIANT*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The object deletes itself when the last reference goes; the destructor is private, so
    // nothing else may delete it.
    const LONG left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: the standard object's.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* info, UINT* arg) override {
    return standard_->Invoke(id, iid, lcid, flags, params, result, info, arg);
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (Source() == nullptr) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    const AccessibleSource* source = Source();
    if (source == nullptr) return CO_E_OBJNOTCONNECTED;
    // With parts, their count replaces the standard object's, and the window's own children are
    // then not listed.
    if (!HasParts()) return standard_->get_accChildCount(count);
    *count = static_cast<long>(source->AccessibleParts().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!HasParts()) return standard_->get_accChild(child, out);
    // Parts are simple children: they have no object of their own.
    return Part(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    const AccessibleSource* source = Source();
    if (source == nullptr) return CO_E_OBJNOTCONNECTED;
    // A name the source gives, even an empty one, replaces the standard object's; nullopt leaves
    // the name to the standard object.
    if (IsSelf(child)) {
      const auto own = source->AccessibleName();
      if (!own) return standard_->get_accName(child, name);
      *name = MakeBstr(*own);
      return S_OK;
    }
    const auto part = Part(child);
    if (!part) return ForStandard(child, [&] { return standard_->get_accName(child, name); });
    *name = MakeBstr(part->name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return ForSelf(child, value, [&] { return standard_->get_accValue(child, value); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return ForSelf(child, text, [&] { return standard_->get_accDescription(child, text); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    VariantInit(role);
    const AccessibleSource* source = Source();
    if (source == nullptr) return CO_E_OBJNOTCONNECTED;
    long value = 0;
    // A role of 0 from the source defers to the standard object, so the source cannot report 0 as
    // its own role.
    if (IsSelf(child)) {
      value = source->AccessibleRole();
      if (value == 0) return standard_->get_accRole(child, role);
    } else if (const auto part = Part(child)) {
      value = part->role;
    } else {
      return ForStandard(child, [&] { return standard_->get_accRole(child, role); });
    }
    role->vt = VT_I4;
    role->lVal = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    VariantInit(state);
    const AccessibleSource* source = Source();
    if (source == nullptr) return CO_E_OBJNOTCONNECTED;
    long value = 0;
    if (IsSelf(child)) {
      VARIANT standard;
      VariantInit(&standard);
      // The standard state is read first and handed to the source to build on; if that read fails
      // or is not VT_I4, the source starts from 0.
      if (SUCCEEDED(standard_->get_accState(child, &standard)) && standard.vt == VT_I4) {
        value = standard.lVal;
      }
      value = source->AccessibleState(value);
    } else if (const auto part = Part(child)) {
      value = part->state;
    } else {
      return ForStandard(child, [&] { return standard_->get_accState(child, state); });
    }
    state->vt = VT_I4;
    state->lVal = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return ForSelf(child, help, [&] { return standard_->get_accHelp(child, help); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    // Part ids answer S_FALSE; the window itself and ids that match no part go to the standard
    // object, even while the source has parts.
    if (!IsSelf(child) && Part(child)) return S_FALSE;
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (shortcut == nullptr) return E_POINTER;
    *shortcut = nullptr;
    if (IsSelf(child)) return standard_->get_accKeyboardShortcut(child, shortcut);
    const auto part = Part(child);
    if (!part)
      return ForStandard(child,
                         [&] { return standard_->get_accKeyboardShortcut(child, shortcut); });
    // An empty shortcut means none, answered with S_FALSE.
    if (part->shortcut.empty()) return S_FALSE;
    *shortcut = MakeBstr(part->shortcut);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    VariantInit(focus);
    const AccessibleSource* source = Source();
    if (source == nullptr) return CO_E_OBJNOTCONNECTED;
    // A focused part is reported by its child id; 0 or a negative id leaves the answer to the
    // standard object.
    if (const long part = source->AccessibleFocusedPart(); part > 0) {
      focus->vt = VT_I4;
      focus->lVal = part;
      return S_OK;
    }
    return standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    if (IsSelf(child)) return standard_->get_accDefaultAction(child, action);
    const auto part = Part(child);
    if (!part) {
      return ForStandard(child, [&] { return standard_->get_accDefaultAction(child, action); });
    }
    if (part->default_action.empty()) return S_FALSE;
    *action = MakeBstr(part->default_action);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    // Parts cannot be selected: any id other than the window's own is turned away.
    if (IsSelf(child)) return standard_->accSelect(flags, child);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
      return E_POINTER;
    }
    if (IsSelf(child)) return standard_->accLocation(left, top, width, height, child);
    const auto part = Part(child);
    if (!part)
      return ForStandard(child,
                         [&] { return standard_->accLocation(left, top, width, height, child); });
    // Part rectangles are in client coordinates; only the corner is converted, since the size
    // needs no conversion. For client {10,20,110,50} with the client origin at screen (200,300):
    // left 210, top 320, width 100, height 30.
    POINT corner{part->client.left, part->client.top};
    ClientToScreen(hwnd_, &corner);
    *left = corner.x;
    *top = corner.y;
    *width = part->client.right - part->client.left;
    *height = part->client.bottom - part->client.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    // Navigation starts only from the window itself, never from a part.
    if (IsSelf(start)) return standard_->accNavigate(direction, start, end);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (hit == nullptr) return E_POINTER;
    VariantInit(hit);
    const AccessibleSource* source = Source();
    if (source == nullptr) return CO_E_OBJNOTCONNECTED;
    POINT pt{x, y};
    // This is the reverse of accLocation's conversion. The first part whose rectangle holds the
    // point wins, and its id is index + 1; PtInRect leaves out the right and bottom edges.
    ScreenToClient(hwnd_, &pt);
    const auto parts = source->AccessibleParts();
    for (size_t i = 0; i < parts.size(); ++i) {
      if (PtInRect(&parts[i].client, pt)) {
        hit->vt = VT_I4;
        hit->lVal = static_cast<long>(i + 1);
        return S_OK;
      }
    }
    return standard_->accHitTest(x, y, hit);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    AccessibleSource* source = Source();
    if (source == nullptr) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return standard_->accDoDefaultAction(child);
    if (!Part(child)) return E_INVALIDARG;
    // Part ids reach the source unchanged (1 for the first part); false from the source becomes
    // DISP_E_MEMBERNOTFOUND.
    return source->DoAccessibleAction(child.lVal) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  // IEnumVARIANT over the parts: child ids as VT_I4.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
    if (out == nullptr) return E_POINTER;
    // The part count is read afresh on each call. With 3 parts, position_ 2 and count 5, one
    // VARIANT with id 3 is filled, *fetched is 1 and S_FALSE is returned.
    const ULONG total = PartCount();
    ULONG n = 0;
    for (; n < count && position_ < total; ++n, ++position_) {
      VariantInit(&out[n]);
      out[n].vt = VT_I4;
      out[n].lVal = static_cast<long>(position_ + 1);
    }
    if (fetched != nullptr) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    const ULONG total = PartCount();
    // Running past the end clamps to it: with total 3 and position_ 1, Skip(5) leaves position_ at
    // 3 and returns S_FALSE.
    position_ += count;
    if (position_ > total) {
      position_ = total;
      return S_FALSE;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (out == nullptr) return E_POINTER;
    // The copy shares the standard object and the source cell, starts with the one reference
    // handed out here, and resumes from the same position.
    auto* copy = new AccessibleObject(hwnd_, standard_, link_);
    copy->position_ = position_;
    *out = static_cast<IEnumVARIANT*>(copy);
    return S_OK;
  }

 private:
  ~AccessibleObject() { standard_->Release(); }

  AccessibleSource* Source() const { return *link_; }
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == 0; }
  bool HasParts() const { return Source() != nullptr && !Source()->AccessibleParts().empty(); }
  ULONG PartCount() const {
    return Source() != nullptr ? static_cast<ULONG>(Source()->AccessibleParts().size()) : 0;
  }
  // The part a child id names, if the source has parts and the id is one of them.
  std::optional<AccessiblePart> Part(const VARIANT& child) const {
    const AccessibleSource* source = Source();
    // Ids are 1-based, so id 1 is parts[0]. Id 0 (the window itself), negatives, non-VT_I4
    // variants and ids past the end of the freshly fetched list give nullopt.
    if (source == nullptr || child.vt != VT_I4 || child.lVal <= 0) return std::nullopt;
    auto parts = source->AccessibleParts();
    if (static_cast<size_t>(child.lVal) > parts.size()) return std::nullopt;
    return std::move(parts[static_cast<size_t>(child.lVal) - 1]);
  }
  // A child id of no part: the standard object's while the source has no parts of its own.
  template <typename F>
  HRESULT ForStandard(const VARIANT&, F standard) const {
    // Checked before HasParts, so a disconnected object reports CO_E_OBJNOTCONNECTED rather than
    // E_INVALIDARG.
    if (Source() == nullptr) return CO_E_OBJNOTCONNECTED;
    return HasParts() ? E_INVALIDARG : standard();
  }
  // A text the source leaves to the standard object for the window itself; parts have none.
  template <typename F>
  HRESULT ForSelf(const VARIANT& child, BSTR* out, F standard) const {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (Source() == nullptr) return CO_E_OBJNOTCONNECTED;
    // A part gets S_FALSE with *out left null; an id that matches no part, while parts exist, is
    // E_INVALIDARG.
    if (IsSelf(child) || !HasParts()) return standard();
    return Part(child) ? S_FALSE : E_INVALIDARG;
  }

  // The creator's reference: whoever constructs an object must Release it once.
  LONG refs_ = 1;
  HWND hwnd_;
  IAccessible* standard_;
  // Shared with the source and with every object it made; the pointee, not the shared_ptr, tells
  // whether the source still lives.
  std::shared_ptr<AccessibleSource*> link_;
  // A 0-based enumeration cursor; the next id handed out is position_ + 1.
  ULONG position_ = 0;
};

}  // namespace

// The cell points at this source until the destructor clears it; objects copy the shared_ptr, so
// the cell outlives the source.
AccessibleSource::AccessibleSource() : link_(std::make_shared<AccessibleSource*>(this)) {}

// Clearing the cell, rather than freeing it, is what disconnects every object a reader still
// holds.
AccessibleSource::~AccessibleSource() {
  *link_ = nullptr;
}

std::optional<LRESULT> AccessibleSource::AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp) {
  // Only the low 32 bits of lp are compared, so the id matches however the wider LPARAM was
  // filled; other object ids are left to the caller.
  if (static_cast<LONG>(lp) != OBJID_CLIENT) return std::nullopt;
  // Looked up once; if either function cannot be found, nothing is answered.
  static const auto create =
      LateBound<CreateStdAccessibleObjectFn>(L"oleacc.dll", "CreateStdAccessibleObject");
  static const auto to_result = LateBound<LresultFromObjectFn>(L"oleacc.dll", "LresultFromObject");
  if (create == nullptr || to_result == nullptr) return std::nullopt;
  IAccessible* standard = nullptr;
  if (FAILED(create(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))) ||
      standard == nullptr) {
    return std::nullopt;
  }
  auto* object = new AccessibleObject(hwnd, standard, link_);
  // The object now holds its own reference to the standard object, so this one is dropped.
  standard->Release();
  const LRESULT result = to_result(IID_IAccessible, wp, static_cast<IAccessible*>(object));
  // LresultFromObject keeps its own reference for the reader; this drops the creator's reference,
  // the one refs_ starts with.
  object->Release();
  return result;
}

void NotifyAccessibleEvent(DWORD event, HWND hwnd, long child) {
  if (hwnd != nullptr) NotifyWinEvent(event, hwnd, OBJID_CLIENT, child);
}

}  // namespace vantro
