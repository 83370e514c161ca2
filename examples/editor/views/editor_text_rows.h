// qel_CEditorTextRows: a read-only view of text with very long lines, in
// constant time per screen.
//
// Each line is cut into rows as wide as the window (whole characters, at
// most a few hundred bytes), and only the rows on screen are drawn: no
// layout of a whole line ever happens, so a single line of tens of
// megabytes shows at once. The rows are found in one pass over the bytes
// when the text is shown, and again when the width changes; each costs 4
// bytes of memory.
//
// qel_EditorLongestLine tells whether a text needs this view.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_TEXT_ROWS_H
#define QEL_EXAMPLES_EDITOR_EDITOR_TEXT_ROWS_H

#include <wx/vlbox.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/base/util_ptr.h"
#include "util/base/util_snk.h"

// The length in bytes of the longest line of the `size` bytes at `data`
// (a line ends at "\n", which it does not count).
size_t qel_EditorLongestLine(const unsigned char* data, size_t size);

class qel_CEditorTextRows : public wxVListBox {
 public:
  explicit qel_CEditorTextRows(wxWindow* parent);

  // Shows the bytes of `chunk` (counted, held while shown; null shows
  // nothing).
  void ShowText(qel_CUtilSnkChunk* chunk);
  // The first row of line `line` (counting from 0); -1 beyond the last.
  long RowOfLine(size_t line) const;
  // The text of row `row`, without its line end.
  std::string RowText(size_t row) const;
  // The row holding byte `offset` (the last row for an offset beyond the
  // end); -1 when nothing is shown.
  long RowOfOffset(size_t offset) const;
  // The offset of row `row`'s first byte; the end for a row beyond the last.
  size_t RowStart(size_t row) const;
  // The bytes shown (owned by the chunk, valid while it is shown; null
  // when nothing is) and their number.
  const unsigned char* Bytes(size_t& size) const;
  // Bytes per row at the current width.
  size_t RowBytes() const { return m_RowBytes; }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
  wxCoord OnMeasureItem(size_t row) const override;

 private:
  // Cuts the lines into rows of at most `bytes` bytes.
  void Cut(size_t bytes);
  void OnSize(wxSizeEvent& event);
  // The row width for the window's width.
  size_t BytesForWidth() const;

  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
  std::vector<uint32_t> m_Rows;  // offset where each row starts (chunks hold < 2 GiB)
  size_t m_RowBytes = 0;
  wxCoord m_RowHeight;
  int m_CharWidth;
};

#endif
