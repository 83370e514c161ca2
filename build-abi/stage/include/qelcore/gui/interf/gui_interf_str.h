// The string bridge: engine text (UTF-8, qel_CUtilStr) to and from wxString.
//
// - Engine text is read up to its first zero byte; a null pointer is empty.
// - A wxString is read over its whole length (Len()), zero characters
//   included, but the engine string ends at the first zero byte of the
//   result.
// - Ill-formed UTF-8 becomes U+FFFD once per maximal subpart. Characters
//   outside the Basic Multilingual Plane survive both ways: with a 32-bit
//   wchar_t one such character is one wxString character, and a wxString
//   character that is no scalar value (a surrogate code point, or above
//   U+10FFFF) becomes U+FFFD; two surrogate code points never pair up. With a
//   16-bit wchar_t a lone surrogate becomes U+FFFD. Nothing valid is lost.
// - Every heap block the bridge asks for itself comes from the engine's
//   array hooks and is released on every way out. Each call asks for one
//   buffer of the converted text (count + 1 units or bytes); with a 32-bit
//   wchar_t, a wxString of more than 256 units also for one array of its
//   units, released before the result is made. When no memory can be had
//   the result is empty.
// - Size limit, silent: engine text longer than INT_MAX bytes is read up to
//   INT_MAX bytes only (its length is qel_SysStrlen's, sys/sys_string.h), so
//   the wxString holds the text cut there; a wxString of INT_MAX characters
//   or more, or whose UTF-8 form would pass INT_MAX bytes, becomes an empty
//   engine string.
//
// Threading: no state; any thread that may use wxString.
#ifndef QEL_GUI_INTERF_GUI_INTERF_STR_H
#define QEL_GUI_INTERF_GUI_INTERF_STR_H

#include <wx/string.h>

#include "gui/interf/gui_interf_api.h"
#include "util/base/util_str.h"

// Engine characters to a wxString; `chars` may be null.
QEL_GUI_INTERF_API wxString qel_GuiInterfWxStrOfEngChars(const char* chars);
// Engine text to a wxString.
QEL_GUI_INTERF_API wxString qel_GuiInterfWxStrOfEngStr(const qel_CUtilStr& str);
// An engine buffer's text to a wxString.
QEL_GUI_INTERF_API wxString qel_GuiInterfWxStrOfEngStrBuf(
    const qel_CUtilStrBuf& buf);
// A wxString to engine text.
QEL_GUI_INTERF_API qel_CUtilStr qel_GuiInterfEngStrOfWxStr(const wxString& str);

#endif
