// The plain tree: what a wxWidgets user writes to show a project folder
// without qelcore, the peer of the editor in bench/project_open.py.
//
//   qel_bench_plaintree [--keep-bytes] [--screenshot FILE.png] FOLDER
//
// Walks FOLDER with std::filesystem (each folder's entries sorted by name,
// as the editor shows them), reads every file, and appends one item per
// entry to a wxTreeCtrl with a small wxTreeItemData (the entry's project
// path, and with --keep-bytes the file's bytes), the icon and the text
// given to AppendItem: a folder icon, a text icon for the editor's text
// extensions, else a binary icon when the first 512 bytes hold a zero. With
// --screenshot it then shows the window, lets it paint, and saves a picture
// of it, as the editor's --screenshot does; without, the window stays
// hidden, as in the editor's --self-test. Exits after deleting the tree.
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum { kIconFolder, kIconFolderOpen, kIconText, kIconBinary };

const char* const kTextExts[] = {".txt", ".md", ".cfg", ".ini",
                                 ".json", ".xml", ".csv", ".log"};

// What a user keeps per item: the entry's path, and with --keep-bytes the
// file's bytes as well (a type of its own, so the plain case pays nothing
// for them).
struct PlainData : wxTreeItemData {
  std::string path;
};
struct PlainBytesData : PlainData {
  std::vector<char> bytes;
};

bool IsText(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string ext = name.substr(dot);
  for (const char* known : kTextExts)
    if (ext == known) return true;
  return false;
}

class PlainTree {
 public:
  PlainTree(wxTreeCtrl* ctrl, fs::path root, bool keepBytes)
      : m_Ctrl(ctrl), m_Root(std::move(root)), m_KeepBytes(keepBytes) {}

  void Fill(const wxTreeItemId& item, const fs::path& dir, const std::string& rel) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error))
      entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                return a.path().filename() < b.path().filename();
              });
    for (const fs::directory_entry& entry : entries) {
      const std::string name = entry.path().filename().string();
      PlainBytesData* withBytes = m_KeepBytes ? new PlainBytesData : nullptr;
      PlainData* data = withBytes != nullptr ? withBytes : new PlainData;
      data->path = rel.empty() ? name : rel + "/" + name;
      const bool folder = entry.is_directory(error);
      int icon = folder ? kIconFolder : kIconText;
      if (!folder) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const auto head = bytes.begin() + std::min<std::ptrdiff_t>(
            static_cast<std::ptrdiff_t>(bytes.size()), 512);
        if (!IsText(name) && std::find(bytes.begin(), head, 0) != head)
          icon = kIconBinary;
        if (withBytes != nullptr) withBytes->bytes.swap(bytes);
        ++m_Files;
      }
      const wxTreeItemId added = m_Ctrl->AppendItem(
          item, wxString::FromUTF8(name.c_str()), icon,
          folder ? kIconFolderOpen : icon, data);
      ++m_Items;
      if (folder) Fill(added, entry.path(), data->path);
    }
  }

  long Items() const { return m_Items; }
  long Files() const { return m_Files; }

 private:
  wxTreeCtrl* m_Ctrl;
  fs::path m_Root;
  bool m_KeepBytes;
  long m_Items = 0;
  long m_Files = 0;
};

class PlainApp : public wxApp {
 public:
  bool OnInit() override {
    bool keep = false;
    wxString shot;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
      const wxString arg = argv[i];
      if (arg == "--keep-bytes")
        keep = true;
      else if (arg == "--screenshot" && i + 1 < argc)
        shot = argv[++i];
      else
        folder = arg.utf8_string();
    }
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) {
      std::fprintf(stderr, "usage: qel_bench_plaintree [--keep-bytes] "
                           "[--screenshot FILE.png] FOLDER\n");
      return false;
    }
    wxInitAllImageHandlers();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "plain tree", wxDefaultPosition,
                              wxSize(1100, 640));
    auto* ctrl = new wxTreeCtrl(frame, wxID_ANY);
    auto* images = new wxImageList(16, 16);
    for (const char* art : {wxART_FOLDER, wxART_FOLDER_OPEN, wxART_NORMAL_FILE,
                               wxART_EXECUTABLE_FILE})
      images->Add(wxArtProvider::GetBitmap(art, wxART_OTHER, wxSize(16, 16)));
    ctrl->AssignImageList(images);

    const fs::path root = fs::canonical(folder, error);
    const wxTreeItemId top = ctrl->AddRoot(
        wxString::FromUTF8(root.filename().string().c_str()), kIconFolder,
        kIconFolderOpen, new PlainData);
    PlainTree tree(ctrl, root, keep);
    tree.Fill(top, root, "");
    ctrl->Expand(top);
    std::printf("plain tree: %ld items, %ld files read%s\n", tree.Items() + 1,
                tree.Files(), keep ? ", bytes kept" : "");
    if (!shot.empty()) {
      frame->Show();
      ctrl->SelectItem(top);
      for (int i = 0; i < 20; ++i) Yield(true);
      frame->Update();
      for (int i = 0; i < 20; ++i) Yield(true);
      const wxSize size = frame->GetClientSize();
      wxBitmap bitmap(size);
      wxMemoryDC memory(bitmap);
      wxClientDC window(frame);
      memory.Blit(0, 0, size.x, size.y, &window, 0, 0);
      memory.SelectObject(wxNullBitmap);
      if (!bitmap.SaveFile(shot, wxBITMAP_TYPE_PNG)) m_Failed = true;
    }
    ctrl->DeleteAllItems();
    frame->Destroy();
    return true;
  }
  int OnRun() override { return m_Failed ? 1 : 0; }

 private:
  bool m_Failed = false;
};

}  // namespace

wxIMPLEMENT_APP(PlainApp);
