// The picture page of the settings center: the picture files of Skin\MainPicture, a preview of
// the one clicked, and "应用图片(&C)", which stores the choice and shows it on the running drop
// window. The skin section only announces a later feature.
#pragma once

#include <string>
#include <vector>

#include "controls/ani_gif_win.h"
#include "base/handles_win.h"
#include "controls/std_controls_win.h"
#include "settings/settings_window_win.h"

namespace vantro {

// A plain list of texts (a standard list box) that reports clicks.
class TextList : public StdControl {
 public:
  bool Create(HWND parent, int id);
  void SetItems(const std::vector<std::string>& items) const;
  // The index of the selected item, -1 for none.
  int Selected() const;
  void Select(int index) const;
  int Count() const;
};

class PicturePage : public SettingsPage {
 public:
  explicit PicturePage(SettingsWindow& window);
  ~PicturePage() override;

  bool Create(HWND parent, const Scale& scale) override;
  // Previews the stored picture and lists the picture folder afresh.
  void Fill() override;
  void Layout(const Scale& scale) override;
  HWND FirstControl() const override { return files_.hwnd(); }

  TextList& files() { return files_; }
  const std::vector<std::string>& file_names() const { return names_; }
  AniGIF& preview() { return preview_; }

  // A click on the list's selected file, and "应用图片(&C)" (also what a test drives).
  void PreviewSelected();
  void Apply();

 protected:
  bool OnCommand(int id, int code, HWND control) override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint(HDC buffer, const RECT& client, const RECT& dirty) override;

 private:
  std::filesystem::path PictureFolder() const;
  std::string SelectedName() const;
  bool Preview(const std::string& name);

  SettingsWindow& window_;
  Scale scale_;
  Button picture_frame_, skin_frame_, apply_;
  TextList files_;
  AniGIF preview_;
  Static help_[5], skin_[2];
  std::vector<std::string> names_;
  UniqueFont font_;
};

}  // namespace vantro
