// Internal to qelcore_gui_interf (not installed): the wide side of the
// string bridge where wchar_t is wider than the converter's 16-bit units.
//
// Each function reads exactly its n inputs and writes exactly its result;
// the fastest form this CPU runs is chosen once, on first use. No state
// beyond that choice; any thread (but UseWideForm, which is for tests).
#ifndef QEL_GUI_INTERF_GUI_INTERF_STRWIDE_H
#define QEL_GUI_INTERF_GUI_INTERF_STRWIDE_H

#include <cstddef>

namespace qel_gui_interf_str {

using Unit = unsigned short;

// Widens units[0..n) into out (room for n): a surrogate pair becomes one
// character, a lone surrogate U+FFFD, so that the wxString never holds a
// surrogate code point. Returns the characters written, at most n.
std::size_t WidenUnits(const Unit* units, std::size_t n, wchar_t* out);

// Units that wide[0..n) becomes: two for a character U+10000..U+10FFFF, one
// for anything else.
std::size_t UnitsOfWide(const wchar_t* wide, std::size_t n);

// Writes wide[0..n) as UnitsOfWide(wide, n) units and returns how many: a
// character U+10000..U+10FFFF as its surrogate pair, a surrogate code point
// or anything above U+10FFFF as U+FFFD, anything else as itself.
std::size_t NarrowWide(const wchar_t* wide, std::size_t n, Unit* out);

// For tests: makes every later call use `form` (the SSE2 baseline, or the
// AVX-512 one); false, and nothing changed, when this CPU cannot run it.
enum class WideForm { Baseline, Avx512 };
bool UseWideForm(WideForm form);

}  // namespace qel_gui_interf_str

#endif
