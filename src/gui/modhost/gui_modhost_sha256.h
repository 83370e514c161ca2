// The SHA-256 digest of a byte string, as 64 lowercase hex digits (internal
// to the host library): the name under which the verdict of a module
// build's trial load is kept.
#ifndef QEL_GUI_MODHOST_GUI_MODHOST_SHA256_H
#define QEL_GUI_MODHOST_GUI_MODHOST_SHA256_H

#include <string>

// The digest of `bytes`, as 64 lowercase hex digits.
std::string qel_GuiModHostSha256Hex(const std::string& bytes);

#endif
