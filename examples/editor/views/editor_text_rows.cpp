#include "editor_text_rows.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstring>

namespace {

// Rows stay short enough to draw at once, whatever the window's width.
const size_t kMinRowBytes = 16;
const size_t kMaxRowBytes = 512;

// The offset of the first "\n" from `at` on, or `size` when none.
size_t LineEnd(const unsigned char* data, size_t at, size_t size) {
  const void* found = std::memchr(data + at, '\n', size - at);
  return found != nullptr ? static_cast<size_t>(static_cast<const unsigned char*>(found) - data)
                          : size;
}

}  // namespace

size_t qel_EditorLongestLine(const unsigned char* data, size_t size) {
  size_t longest = 0;
  size_t at = 0;
  while (at < size) {
    const size_t end = LineEnd(data, at, size);
    longest = std::max(longest, end - at);
    at = end + 1;
  }
  return longest;
}

qel_CEditorTextRows::qel_CEditorTextRows(wxWindow* parent) : wxVListBox(parent) {
  SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
  m_RowHeight = GetCharHeight() + 2;
  m_CharWidth = std::max(1, GetCharWidth());
  Bind(wxEVT_SIZE, &qel_CEditorTextRows::OnSize, this);
}

size_t qel_CEditorTextRows::BytesForWidth() const {
  const int width = GetClientSize().x;
  const size_t chars = width > 0 ? static_cast<size_t>(width / m_CharWidth) : kMaxRowBytes;
  return std::min(kMaxRowBytes, std::max(kMinRowBytes, chars > 2 ? chars - 2 : chars));
}

void qel_CEditorTextRows::ShowText(qel_CUtilSnkChunk* chunk) {
  m_Chunk = chunk;
  Cut(BytesForWidth());
}

void qel_CEditorTextRows::Cut(size_t bytes) {
  m_RowBytes = bytes;
  m_Rows.clear();
  const unsigned char* data = m_Chunk != nullptr ? m_Chunk->GetData() : nullptr;
  const size_t size = data != nullptr ? static_cast<size_t>(m_Chunk->GetSize()) : 0;
  size_t at = 0;
  while (at < size) {
    const size_t end = LineEnd(data, at, size);
    // The line from `at` to `end`, in rows of whole characters.
    size_t row = at;
    do {
      m_Rows.push_back(static_cast<uint32_t>(row));
      size_t next = std::min(end, row + bytes);
      while (next < end && next > row + 1 && (data[next] & 0xC0) == 0x80) --next;
      row = next;
    } while (row < end);
    at = end + 1;
  }
  // A text that ends with a line end has an empty last line.
  if (size == 0 || data[size - 1] == '\n') m_Rows.push_back(static_cast<uint32_t>(size));
  SetItemCount(m_Rows.size());
  Refresh();
}

void qel_CEditorTextRows::OnSize(wxSizeEvent& event) {
  const size_t bytes = BytesForWidth();
  if (m_Chunk != nullptr && bytes != m_RowBytes) {
    // The first row shown stays on screen.
    const size_t top = GetVisibleRowsBegin();
    const uint32_t offset = top < m_Rows.size() ? m_Rows[top] : 0;
    Cut(bytes);
    const long row = RowOfOffset(offset);
    if (row >= 0) ScrollToRow(static_cast<size_t>(row));
  }
  event.Skip();
}

long qel_CEditorTextRows::RowOfLine(size_t line) const {
  const unsigned char* data = m_Chunk != nullptr ? m_Chunk->GetData() : nullptr;
  size_t lines = 0;
  for (size_t row = 0; row < m_Rows.size(); ++row) {
    const uint32_t at = m_Rows[row];
    if (at != 0 && data[at - 1] != '\n') continue;  // a row within a line
    if (lines++ == line) return static_cast<long>(row);
  }
  return -1;
}

long qel_CEditorTextRows::RowOfOffset(size_t offset) const {
  if (m_Rows.empty()) return -1;
  const auto row = std::upper_bound(m_Rows.begin(), m_Rows.end(), offset);
  return static_cast<long>(row - m_Rows.begin()) - (row != m_Rows.begin() ? 1 : 0);
}

size_t qel_CEditorTextRows::RowStart(size_t row) const {
  if (row < m_Rows.size()) return m_Rows[row];
  return m_Chunk != nullptr ? static_cast<size_t>(m_Chunk->GetSize()) : 0;
}

const unsigned char* qel_CEditorTextRows::Bytes(size_t& size) const {
  size = m_Chunk != nullptr && m_Chunk->GetData() != nullptr
             ? static_cast<size_t>(m_Chunk->GetSize())
             : 0;
  return size > 0 ? m_Chunk->GetData() : nullptr;
}

std::string qel_CEditorTextRows::RowText(size_t row) const {
  if (m_Chunk == nullptr || row >= m_Rows.size()) return std::string();
  const auto* data = reinterpret_cast<const char*>(m_Chunk->GetData());
  const size_t size = static_cast<size_t>(m_Chunk->GetSize());
  const size_t at = m_Rows[row];
  size_t end = row + 1 < m_Rows.size() ? m_Rows[row + 1] : size;
  if (end > at && data[end - 1] == '\n') --end;
  if (end > at && data[end - 1] == '\r') --end;
  return std::string(data + at, end - at);
}

void qel_CEditorTextRows::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const {
  const std::string text = RowText(row);
  wxString shown = wxString::FromUTF8(text.data(), text.size());
  if (shown.empty() && !text.empty()) shown = wxString::From8BitData(text.data(), text.size());
  shown.Replace("\t", " ");
  dc.SetFont(GetFont());
  dc.SetTextForeground(IsSelected(row) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                       : GetForegroundColour());
  dc.DrawText(shown, rect.x + 4, rect.y + 1);
}

wxCoord qel_CEditorTextRows::OnMeasureItem(size_t) const { return m_RowHeight; }
