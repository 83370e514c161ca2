// The image module, tested with the qelcore testing kit: what its header
// reader takes for a PNG or a JPEG and what it refuses, then the built module
// itself, loaded by the module host as an editor loads it (beside the
// editor's own binary kind when the package has it), with its self test,
// its view painting a texture scaled to fit and its panel's rows.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_prop.h"
#include "gui/testing/gui_testing_fixture.h"
#include "gui/testing/gui_testing_wx.h"
#include "image_format.h"

namespace {

std::uint32_t Crc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
  return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(Crc(type + data));
}

// A PNG's signature and IHDR (then `more`), as a writer would lay them out.
std::string PngHead(std::uint32_t w, std::uint32_t h, int depth, int type,
                    const std::string& more = "", int interlace = 0) {
  const std::string ihdr = Be32(w) + Be32(h) + static_cast<char>(depth) +
                           static_cast<char>(type) + std::string(2, '\0') +
                           static_cast<char>(interlace);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + more;
}

// A JPEG's head: SOI, an APP0 of `app` bytes, then a frame header.
std::string JpegHead(unsigned sof, int precision, unsigned h, unsigned w, int comps,
                     std::size_t app = 14) {
  std::string s("\xFF\xD8", 2);
  s += std::string("\xFF\xE0", 2) + static_cast<char>((app + 2) >> 8) +
       static_cast<char>((app + 2) & 0xFF) + std::string(app, 'j');
  s += std::string("\xFF", 1) + static_cast<char>(sof) + std::string("\0\x11", 2) +
       static_cast<char>(precision) + static_cast<char>(h >> 8) + static_cast<char>(h) +
       static_cast<char>(w >> 8) + static_cast<char>(w) + static_cast<char>(comps) +
       std::string(9, '\1');
  return s;
}

ImageHeader Read(const std::string& bytes) {
  return ImageHeaderOf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Encoded(const wxImage& image, wxBitmapType type) {
  wxMemoryOutputStream out;
  EXPECT_TRUE(image.SaveFile(out, type));
  std::string bytes(out.GetSize(), '\0');
  out.CopyTo(&bytes[0], bytes.size());
  return bytes;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ImageHeader, ImagesAreKnownBySignatureAndHeader) {
  struct Case {
    const char* what;
    std::string bytes;
    ImageHeader::Format format;
    long width, height;
    int bitsPerPixel;
    bool alpha;
  };
  wxImage rgba(7, 5);
  rgba.InitAlpha();
  const std::string trns = Chunk("tRNS", std::string(2, '\0'));
  const Case cases[] = {
      {"RGB", PngHead(640, 480, 8, 2), ImageHeader::kPng, 640, 480, 24, false},
      {"RGBA 16", PngHead(3, 2, 16, 6), ImageHeader::kPng, 3, 2, 64, true},
      {"grey 1 bit", PngHead(9, 9, 1, 0), ImageHeader::kPng, 9, 9, 1, false},
      {"grey alpha", PngHead(4, 4, 8, 4), ImageHeader::kPng, 4, 4, 16, true},
      {"palette tRNS", PngHead(4, 4, 4, 3, trns), ImageHeader::kPng, 4, 4, 4, true},
      {"grey tRNS", PngHead(4, 4, 8, 0, trns), ImageHeader::kPng, 4, 4, 16, true},
      {"interlaced", PngHead(1, 1, 8, 2, "", 1), ImageHeader::kPng, 1, 1, 24, false},
      {"written RGBA", Encoded(rgba, wxBITMAP_TYPE_PNG), ImageHeader::kPng, 7, 5, 32, true},
      {"JPEG baseline", JpegHead(0xC0, 8, 480, 640, 3), ImageHeader::kJpeg, 640, 480, 24, false},
      {"JPEG progressive grey", JpegHead(0xC2, 8, 2, 3, 1), ImageHeader::kJpeg, 3, 2, 8, false},
      {"JPEG written", Encoded(wxImage(11, 6), wxBITMAP_TYPE_JPEG), ImageHeader::kJpeg, 11, 6,
       24, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ImageHeader h = Read(c.bytes);
    EXPECT_EQ(h.format, c.format) << h.error;
    EXPECT_TRUE(h.complete);
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.height, c.height);
    EXPECT_EQ(h.BitsPerPixel(), c.bitsPerPixel);
    EXPECT_EQ(h.alpha, c.alpha);
  }
}

TEST(ImageHeader, BytesThatBreakTheRulesAreNoImage) {
  std::string badCrc = PngHead(4, 4, 8, 2);
  badCrc[20] = 9;  // the height changed after the CRC was taken
  const std::string noIhdr = std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IDAT", "x") +
                             std::string(20, '\0');
  const std::string cases[] = {
      "", "This is text, whatever its name says.\n", "\x89PNG",
      PngHead(4, 4, 8, 2).substr(0, 32),  // cut inside the IHDR's CRC
      badCrc, noIhdr,
      PngHead(0, 4, 8, 2), PngHead(4, 0x80000000u, 8, 2),
      PngHead(4, 4, 4, 2),   // RGB has no 4-bit samples
      PngHead(4, 4, 16, 3),  // nor a palette 16-bit indices
      PngHead(4, 4, 8, 5),   // no colour type 5
      PngHead(4, 4, 8, 2, "", 2),
      std::string("\xFF\xD8\xFF\xD9", 4),               // ends before a frame
      std::string("\xFF\xD8\xFF\xDA\0\x02", 6),         // data before a frame
      std::string("\xFF\xD8\xFF\xE0\0\x01xxxx", 10),    // length below 2
      std::string("\xFF\xD8\xFF\xE0\0\x04xx!", 9),      // no marker after it
      JpegHead(0xC0, 8, 0, 10, 3), JpegHead(0xC0, 8, 10, 10, 5), JpegHead(0xC0, 7, 10, 10, 3),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 12));
    const ImageHeader h = Read(bytes);
    EXPECT_EQ(h.format, ImageHeader::kNone);
    EXPECT_FALSE(h.error.empty());
  }
  EXPECT_EQ(ImageHeaderOf(nullptr, 10).format, ImageHeader::kNone);
}

TEST(ImageHeader, AJpegWhoseFrameLiesBeyondTheHeadIsStillOne) {
  const std::string full = JpegHead(0xC0, 8, 100, 200, 3, 20000);
  const ImageHeader head = Read(full.substr(0, 8192));  // what detection sees
  EXPECT_EQ(head.format, ImageHeader::kJpeg);
  EXPECT_FALSE(head.complete);
  EXPECT_EQ(head.width, 0);
  const ImageHeader whole = Read(full);
  EXPECT_TRUE(whole.complete);
  EXPECT_EQ(whole.width, 200);
}

// The module as an editor gets it: loaded by the fixture's module host,
// after the editor's own binary kind when the package installed it.
class ImageModule : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Fixture.Ok());
    const std::string binary = std::string(QELCORE_MODULES_DIR) + "/binary.so";
    if (std::ifstream(binary).good()) {
      m_Binary = m_Fixture.LoadModule(binary);
      ASSERT_TRUE(m_Binary->ModIsLoaded()) << m_Binary->ModGetLine();
    }
    m_Module = m_Fixture.LoadModule(IMAGE_MODULE_FILE);
    ASSERT_TRUE(m_Module->ModIsLoaded()) << m_Module->ModGetLine();
    ASSERT_EQ(m_Module->ModGetIlkCnt(), 1);
    m_Ilk = m_Module->ModGetIlkAt(0);
    for (const char* name : {"textures/brick.png", "textures/stone.jpg", "textures/fake.png",
                             "README.txt"})
      m_Fixture.Env().WriteFile(name, FileBytes(std::string(IMAGE_PROJECT_DIR) + "/" + name));
  }

  qel_CGuiTestingFixture m_Fixture;
  qel_CGuiModHostModule* m_Binary = nullptr;
  qel_CGuiModHostModule* m_Module = nullptr;
  qel_CGuiInterfIlk* m_Ilk = nullptr;
};

TEST_F(ImageModule, ItsSelfTestPassesAndItWinsTheImagesOverTheBinaryKind) {
  EXPECT_EQ(m_Module->ModGetPrecedence(), qel_kGuiInterfPrecedenceSpecific);
  qel_CGuiTestingEnv& env = m_Fixture.Env();
  EXPECT_GE(env.EnvGetIconIdx("image"), 0);  // registered while loading
  for (const char* path : {"textures/brick.png", "textures/stone.jpg"})
    EXPECT_EQ(env.DetectIlk(path), m_Ilk) << path;
  for (const char* path : {"textures/fake.png", "README.txt"})
    EXPECT_NE(env.DetectIlk(path), m_Ilk) << path;
  if (m_Binary != nullptr) {
    // The binary kind, loaded first, claims the images' bytes too: the
    // image kind wins them by its level, not by the order of loading.
    qel_CUtilPtr<qel_CUtilSnkChunk> png = env.EnvReadFile("textures/brick.png");
    EXPECT_NE(m_Binary->ModGetIlkAt(0)->DetectByChunk(png), nullptr);
  }
  EXPECT_TRUE(env.Clashes().empty());

  const qel_CGuiTestingSelfTest report = m_Fixture.RunSelfTest(m_Ilk, {});
  EXPECT_TRUE(report.Passed()) << report.Text();
  EXPECT_EQ(report.lines, (std::vector<std::string>{"image.edit: ok", "image.node: ok",
                                                    "image.prop: ok"}));
}

TEST_F(ImageModule, ItsViewPaintsTheTextureScaledToFitAndFollowsTheFile) {
  qel_CGuiTestingEnv& env = m_Fixture.Env();
  m_Fixture.AddProject();
  qel_CGuiInterfDep* edit = env.EnvOpenEdit("textures/stone.jpg");
  ASSERT_NE(edit, nullptr);  // a view by content, opened as the editor opens it
  auto* view = dynamic_cast<wxWindow*>(edit);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetParent(), m_Fixture.EditParent());
  wxStaticText* line = nullptr;
  wxWindow* canvas = nullptr;
  for (wxWindow* child : view->GetChildren()) {
    if (auto* s = dynamic_cast<wxStaticText*>(child)) line = s;
    else canvas = child;
  }
  ASSERT_NE(line, nullptr);
  ASSERT_NE(canvas, nullptr);
  for (const wxSize size : {wxSize(400, 300), wxSize(120, 400)}) {
    view->SetSize(size);
    view->Layout();
    // 20 x 10 kept at 2:1, as large as the canvas allows, once the toolkit
    // has delivered the canvas's new size (generous: a loaded machine).
    wxString want;
    for (int i = 0; i < 500 && line->GetLabel() != want; ++i) {
      qel_CGuiTestingWx::Flush();
      const wxSize area = canvas->GetClientSize();
      const int w = std::min(area.x, 2 * area.y);
      want = wxString::Format("20 x 10 px, shown at %d x %d", w, w / 2);
      if (line->GetLabel() != want) wxMilliSleep(10);
    }
    EXPECT_EQ(line->GetLabel(), want) << size.x;
    EXPECT_GE(canvas->GetClientSize().x, size.x / 2);  // the canvas filled the view
  }

  env.WriteFile("textures/stone.jpg", "no longer an image");
  env.EnvFileChanged("textures/stone.jpg");
  EXPECT_TRUE(line->GetLabel().StartsWith("cannot show: ")) << line->GetLabel();
  EXPECT_TRUE(env.EnvCloseEdit(edit));

  // Unloaded with its nodes in the tree and a view open, as an editor does.
  ASSERT_NE(env.EnvOpenEdit("textures/brick.png"), nullptr);
  EXPECT_TRUE(m_Fixture.UnloadModule(m_Module)) << m_Module->ModGetLine();
  EXPECT_TRUE(env.OpenEdits().empty());
}

TEST_F(ImageModule, ItsPanelShowsSizeDepthAlphaAndTheFilesSize) {
  qel_CGuiTestingEnv& env = m_Fixture.Env();
  struct Case {
    const char* path;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"textures/brick.png",
       {"Format: PNG", "Width: 24 px", "Height: 12 px",
        "Depth: 24 bits (3 x 8)", "Alpha: no"}},
      {"textures/stone.jpg",
       {"Format: JPEG", "Width: 20 px", "Height: 10 px",
        "Depth: 24 bits (3 x 8)", "Alpha: no"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    qel_CUtilPtr<qel_CGuiInterfProp> prop = m_Ilk->CreateProp();
    ASSERT_NE(prop, nullptr);
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = env.EnvFindChunk(c.path);
    prop->PropInit(&env, chunk);
    prop->DepSetPath(c.path);
    auto* area = new wxPanel(m_Fixture.PropParent());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    area->SetSizer(sizer);
    prop->PropAssignWnd(area, sizer);
    std::vector<std::string> rows;
    for (wxWindow* child : area->GetChildren())
      if (auto* s = dynamic_cast<wxStaticText*>(child)) rows.push_back(s->GetLabel().utf8_string());
    std::vector<std::string> want = c.rows;
    want.push_back("File size: " + std::to_string(env.ReadFile(c.path).size()) + " bytes");
    EXPECT_EQ(rows, want);
    area->Destroy();
  }
  qel_CGuiTestingWx::Flush();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qel_CGuiTestingWx wx(argc, argv);  // a real wxWidgets app (Xvfb headless)
  if (!wx.Ok()) return 1;
  return RUN_ALL_TESTS();
}
