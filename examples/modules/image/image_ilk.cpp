#include "image_ilk.h"

#include <sys/stat.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_prop.h"
#include "gui/interf/gui_interf_resource.h"
#include "gui/interf/gui_interf_str.h"
#include "image_format.h"

namespace {

// The module's own icon: a PNG the views' self tests read as a sample too.
const char kIconResource[] = "icons/image.png";

ImageHeader HeaderOf(qel_CUtilSnkChunk* chunk) {
  return chunk == nullptr ? ImageHeaderOf(nullptr, 0)
                          : ImageHeaderOf(chunk->GetData(),
                                          static_cast<std::size_t>(chunk->GetSize()));
}

// A chunk holding `size` bytes at `data`, or null for no data.
qel_CUtilPtr<qel_CUtilSnkChunk> ChunkOf(const void* data, std::size_t size) {
  if (data == nullptr) return nullptr;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk(new qel_CUtilSnkChunk);
  chunk->SetData(data, static_cast<int>(size));
  return chunk;
}

qel_CUtilPtr<qel_CUtilSnkChunk> SampleChunk() {
  const qel_CGuiInterfResource* icon = qel_GuiInterfResourceFind(kIconResource);
  return icon != nullptr ? ChunkOf(icon->data, icon->size) : nullptr;
}

// One self-test line in the sample editor's convention.
void Report(qel_CUtilSet<qel_CUtilStr>& results, const char* view,
            const std::string& failed) {
  const std::string line =
      std::string("image.") + view + (failed.empty() ? ": ok" : ": FAIL" + failed);
  results.Insert(line.c_str());
}

// Collects what failed, for Report.
struct Checks {
  std::string failed;
  void Expect(bool ok, const char* what) {
    if (!ok) failed += std::string(failed.empty() ? " " : "; ") + what;
  }
};

// The node checks, where its self test runs (the editor or the kit), that
// the environment gives this kind the module's sample PNG, and leaves it a
// text whatever its name.
class ImageNode : public qel_CGuiInterfNode {
 public:
  ImageNode(qel_CGuiInterfIlk* ilk, qel_CGuiInterfEnv* env) : m_Ilk(ilk), m_Env(env) {}
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    qel_CGuiInterfEnv* env = m_Env;
    qel_CGuiInterfIlk* ilk = m_Ilk;
    if (env == nullptr || ilk == nullptr) return;  // not made by a kind in an editor
    Checks c;
    qel_CUtilPtr<qel_CUtilSnkChunk> sample = SampleChunk();
    c.Expect(sample != nullptr, "the embedded sample");
    c.Expect(env->EnvFindIlkOfChunk(sample) == ilk, "a PNG goes to another kind");
    const char text[] = "not an image, named .png";
    qel_CUtilPtr<qel_CUtilSnkChunk> named = ChunkOf(text, sizeof text - 1);
    c.Expect(ilk->DetectByChunk(named) == nullptr, "a text taken for an image");
    Report(results, "node", c.failed);
  }

 private:
  qel_CUtilEye<qel_CGuiInterfIlk> m_Ilk;
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
};

// The editing view: a line saying what is shown, over a canvas that paints
// the image scaled to fit. A window in the editor's edit area; it ends
// itself in DepDestroy.
class ImageEdit : public wxPanel, public qel_CGuiInterfDep {
 public:
  QEL_UTIL_USE_ENGINE_HEAP;

  ImageEdit(wxWindow* parent, qel_CGuiInterfEnv* env) : wxPanel(parent), m_Env(env) {
    m_Line = new wxStaticText(this, wxID_ANY, wxString());
    m_Canvas = new wxWindow(this, wxID_ANY);
    m_Canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_Canvas->Bind(wxEVT_PAINT, &ImageEdit::OnPaint, this);
    m_Canvas->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      Describe();
      m_Canvas->Refresh();
      event.Skip();
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_Line, 0, wxEXPAND | wxALL, 6);
    sizer->Add(m_Canvas, 1, wxEXPAND);
    SetSizer(sizer);
  }

  void DepSetPath(const qel_CUtilStr& path) override { m_Path = path.GetChars(); }
  void DepSetChunk(qel_CUtilSnkChunk* chunk) override {
    m_Chunk = chunk;
    Decode();
  }
  void DepRefresh() override { Decode(); }
  // The file changed on disk: show its new contents.
  bool DepExtChanged(const qel_CUtilStr&) override {
    qel_CGuiInterfEnv* env = m_Env;
    if (env != nullptr && !m_Path.empty()) m_Chunk = env->EnvFindChunk(m_Path.c_str());
    Decode();
    return true;
  }
  void DepDestroy() override { Destroy(); }

  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    Checks c;
    qel_CUtilPtr<qel_CUtilSnkChunk> kept = m_Chunk;
    DepSetChunk(SampleChunk());
    c.Expect(m_Image.IsOk() && m_Image.GetWidth() == 16 && m_Image.GetHeight() == 16,
             "the sample decodes as 16 x 16");
    c.Expect(ImageFitRect(wxSize(16, 16), wxSize(100, 50)) == wxRect(25, 0, 50, 50),
             "a square in a wide area");
    c.Expect(ImageFitRect(wxSize(200, 100), wxSize(50, 50)) == wxRect(0, 12, 50, 25),
             "a wide image in a square");
    c.Expect(ImageFitRect(wxSize(0, 10), wxSize(50, 50)).IsEmpty(), "an empty image");
    const unsigned char broken[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};
    qel_CUtilPtr<qel_CUtilSnkChunk> bad = ChunkOf(broken, sizeof broken);
    DepSetChunk(bad);
    c.Expect(!m_Image.IsOk() && m_Line->GetLabel().StartsWith("cannot show"),
             "broken bytes say so");
    DepSetChunk(kept);
    Report(results, "edit", c.failed);
  }

 private:
  void Decode() {
    m_Image = wxImage();
    m_Error.clear();
    const ImageHeader header = HeaderOf(m_Chunk);
    if (header.format == ImageHeader::kNone) {
      m_Error = header.error;
    } else {
      wxMemoryInputStream stream(m_Chunk->GetData(), static_cast<size_t>(m_Chunk->GetSize()));
      wxLogNull quiet;  // bytes that do not decode are shown as such
      if (!m_Image.LoadFile(stream, wxBITMAP_TYPE_ANY) || !m_Image.IsOk()) {
        m_Image = wxImage();
        m_Error = std::string("the ") + header.FormatName() + " data does not decode";
      }
    }
    m_Scaled = wxBitmap();
    Describe();
    m_Canvas->Refresh();
  }
  // The line over the canvas: the image's size and the size it is shown at.
  void Describe() {
    if (!m_Image.IsOk()) {
      m_Line->SetLabel(qel_GuiInterfWxStrOfEngChars(("cannot show: " + m_Error).c_str()));
      return;
    }
    const wxRect at = ImageFitRect(m_Image.GetSize(), m_Canvas->GetClientSize());
    m_Line->SetLabel(wxString::Format("%d x %d px, shown at %d x %d", m_Image.GetWidth(),
                                      m_Image.GetHeight(), at.width, at.height));
  }
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(m_Canvas);
    dc.SetBackground(wxBrush(m_Canvas->GetBackgroundColour()));
    dc.Clear();
    if (!m_Image.IsOk()) return;
    const wxRect at = ImageFitRect(m_Image.GetSize(), m_Canvas->GetClientSize());
    if (at.IsEmpty()) return;
    if (!m_Scaled.IsOk() || m_Scaled.GetSize() != at.GetSize())
      m_Scaled = wxBitmap(m_Image.Scale(at.width, at.height, wxIMAGE_QUALITY_NORMAL));
    dc.DrawBitmap(m_Scaled, at.GetTopLeft(), true);
  }

  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  std::string m_Path;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
  wxImage m_Image;
  wxBitmap m_Scaled;  // m_Image at the size last painted
  std::string m_Error;
  wxStaticText* m_Line;
  wxWindow* m_Canvas;
};

// The panel: built into the area the editor hands over, which owns the
// controls (the panel never deletes them).
class ImageProp : public qel_CGuiInterfProp {
 public:
  void PropInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) override {
    m_Env = env;
    m_Chunk = chunk;
  }
  void DepSetPath(const qel_CUtilStr& path) override { m_Path = path.GetChars(); }
  void PropAssignWnd(wxWindow* wnd, wxSizer* sizer) override {
    if (wnd == nullptr || sizer == nullptr) return;
    for (const std::string& row : Rows(HeaderOf(m_Chunk), FileSize()))
      sizer->Add(new wxStaticText(wnd, wxID_ANY, qel_GuiInterfWxStrOfEngChars(row.c_str())),
                 0, wxLEFT | wxRIGHT | wxTOP, 8);
  }
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    qel_CUtilPtr<qel_CUtilSnkChunk> sample = SampleChunk();
    const long size = sample != nullptr ? sample->GetSize() : 0;
    const std::vector<std::string> rows = Rows(HeaderOf(sample), size);
    const std::vector<std::string> want = {
        "Format: PNG", "Width: 16 px", "Height: 16 px",
        "Depth: 32 bits (4 x 8)", "Alpha: yes",
        "File size: " + std::to_string(size) + " bytes"};
    Report(results, "prop", rows == want ? "" : " its rows");
  }

 private:
  // The file's size on disk (a preview's chunk may hold less of it); the
  // chunk's size when the file cannot be asked.
  long FileSize() {
    qel_CGuiInterfEnv* env = m_Env;
    struct stat st;
    const std::string file = env != nullptr && !m_Path.empty()
                                 ? env->EnvResolvePath(m_Path.c_str()).GetChars()
                                 : std::string();
    if (!file.empty() && stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      return static_cast<long>(st.st_size);
    return m_Chunk != nullptr ? m_Chunk->GetSize() : 0;
  }
  static std::vector<std::string> Rows(const ImageHeader& h, long fileSize) {
    const std::string size = "File size: " + std::to_string(fileSize) + " bytes";
    if (h.format == ImageHeader::kNone) return {"Format: none (" + h.error + ")", size};
    if (!h.complete) return {std::string("Format: ") + h.FormatName(), "Size: not found", size};
    return {std::string("Format: ") + h.FormatName(),
            "Width: " + std::to_string(h.width) + " px",
            "Height: " + std::to_string(h.height) + " px",
            "Depth: " + std::to_string(h.BitsPerPixel()) + " bits (" +
                std::to_string(h.channels) + " x " + std::to_string(h.bitsPerSample) + ")",
            std::string("Alpha: ") + (h.alpha ? "yes" : "no"), size};
  }

  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
  std::string m_Path;
};

void AddKinds(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) { ilks.InsertBack(new ImageIlk); }

}  // namespace

wxRect ImageFitRect(const wxSize& image, const wxSize& area) {
  if (image.x <= 0 || image.y <= 0 || area.x <= 0 || area.y <= 0) return wxRect();
  // Width-bound when the image is wider than the area, relative to height.
  const long long wide = static_cast<long long>(image.x) * area.y;
  const long long tall = static_cast<long long>(image.y) * area.x;
  int w = area.x;
  int h = area.y;
  if (wide >= tall)
    h = static_cast<int>(std::max(1LL, static_cast<long long>(area.x) * image.y / image.x));
  else
    w = static_cast<int>(std::max(1LL, static_cast<long long>(area.y) * image.x / image.y));
  return wxRect((area.x - w) / 2, (area.y - h) / 2, w, h);
}

// [detect]
void ImageIlk::IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) {
  m_Env = env;
  m_Icon = qel_GuiInterfRegisterIconResource(env, "image", kIconResource);
}

qel_CUtilPtr<qel_CGuiInterfIlk> ImageIlk::DetectByChunk(qel_CUtilSnkChunk* chunk) {
  return HeaderOf(chunk).format != ImageHeader::kNone ? this : nullptr;
}
// [detect]

void ImageIlk::GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) {
  icon = m_Icon ? "image" : "binary";
  selectedIcon = icon;
}

qel_CUtilPtr<qel_CGuiInterfNode> ImageIlk::CreateNode() {
  return qel_CUtilPtr<qel_CGuiInterfNode>(new ImageNode(this, m_Env));
}

qel_CGuiInterfDep* ImageIlk::CreateEdit() {
  qel_CGuiInterfEnv* env = m_Env;
  wxWindow* parent = env != nullptr ? env->EnvGetEditParentWnd() : nullptr;
  return parent != nullptr ? new ImageEdit(parent, env) : nullptr;
}

qel_CUtilPtr<qel_CGuiInterfProp> ImageIlk::CreateProp() {
  return qel_CUtilPtr<qel_CGuiInterfProp>(new ImageProp);
}

QEL_GUI_INTERF_MODULE_PRECEDENCE("image", AddKinds, qel_kGuiInterfPrecedenceSpecific)
