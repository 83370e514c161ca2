// The image kind: textures as PNG or JPEG files, known by their bytes
// (image_format.h), never by their names, so a text named .png is left to
// the text kind. The module declares itself specific: it is asked before
// the editor's text kind (general) and binary kind (fallback).
//
// Node: the project tree's item of the file, with the kind's own icon
// ("image", embedded in the module and registered in IlkInit).
// Editing view: the image decoded with the toolkit's handlers and painted
// scaled to fit the view, its aspect kept, centred; bytes that do not
// decode show why.
// Panel: format, width, height, depth (bits per pixel: channels x bits
// per channel), alpha and the file's size.
#ifndef IMAGE_ILK_H
#define IMAGE_ILK_H

#include <wx/gdicmn.h>

#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "util/base/util_eye.h"

class ImageIlk : public qel_CGuiInterfIlk {
 public:
  // Keeps the environment (watched) and registers the kind's icon.
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) override;
  // This kind for bytes that are a PNG or a JPEG; null otherwise.
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByChunk(qel_CUtilSnkChunk* chunk) override;
  qel_CUtilStr GetDesc() override { return "Texture image"; }
  // "image" once registered, else the editor's "binary".
  void GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) override;
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override;
  // Null until IlkInit gave an environment with an edit area.
  qel_CGuiInterfDep* CreateEdit() override;
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override;

 private:
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  bool m_Icon = false;
};

// The largest rectangle of the image's aspect (`image`) that fits `area`,
// centred in it; empty when either is empty.
wxRect ImageFitRect(const wxSize& image, const wxSize& area);

#endif
