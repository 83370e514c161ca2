// The data objects: qel_CGuiInterfData and its two values,
// qel_CGuiInterfDataStr (a text) and qel_CGuiInterfDataSnk (a chunk).
//
// Each is a counted component object carrying one value fixed at
// construction; only assigning a whole object replaces it. A receiver tells
// them apart through the type identity:
//
//   if (auto* s = static_cast<qel_CGuiInterfDataStr*>(
//           data->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfDataStr)))
//     Use(s->GetText());
//
// Threading: the GUI thread. A worker may hold a counted reference (the
// count is atomic) and read the value, which is fixed, but the last
// reference is released on the GUI thread, where the object's eyes live: its
// end runs their notifications (checked in debug builds, util_eyebase.h).
// The chunk's own count is atomic.
#ifndef QEL_GUI_INTERF_GUI_INTERF_DATA_H
#define QEL_GUI_INTERF_GUI_INTERF_DATA_H

#include "comp/comp_obj.h"
#include "gui/interf/gui_interf_api.h"
#include "util/base/util_ptr.h"
#include "util/base/util_rtti.h"
#include "util/base/util_snk.h"
#include "util/base/util_str.h"

// Stands for qel_CGuiInterfData; type name "qel_CGuiInterfData".
QEL_GUI_INTERF_API extern qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfData;
// Stands for qel_CGuiInterfDataStr; type name "qel_CGuiInterfDataStr".
QEL_GUI_INTERF_API extern qel_CUtilRttiDesc
    qel_UtilRttiDesc_qel_CGuiInterfDataStr;
// Stands for qel_CGuiInterfDataSnk; type name "qel_CGuiInterfDataSnk".
QEL_GUI_INTERF_API extern qel_CUtilRttiDesc
    qel_UtilRttiDesc_qel_CGuiInterfDataSnk;

// The common base; carries nothing.
class QEL_GUI_INTERF_API qel_CGuiInterfData : public qel_CCompObj {
 public:
  qel_CGuiInterfData();
  // A new object: count 0, no eyes attached, nothing of the source's.
  qel_CGuiInterfData(const qel_CGuiInterfData& other);
  // Keeps this object's count and eyes; there is nothing else to assign.
  qel_CGuiInterfData& operator=(const qel_CGuiInterfData& other);
  ~qel_CGuiInterfData() override;

  // "qel_CGuiInterfData".
  const char* RttiTypeName() override;
  // The object for &qel_UtilRttiDesc_qel_CGuiInterfData; otherwise
  // qel_CCompObj::RttiCast.
  void* RttiCast(const qel_CUtilRttiDesc* desc) override;
};

// A text, held by value: later changes to the string it was made from do
// not reach it.
class QEL_GUI_INTERF_API qel_CGuiInterfDataStr : public qel_CGuiInterfData {
 public:
  // Holds a copy of `text`.
  explicit qel_CGuiInterfDataStr(const qel_CUtilStr& text);
  // A new object (count 0, no eyes attached) with a copy of the text.
  qel_CGuiInterfDataStr(const qel_CGuiInterfDataStr& other);
  // Takes a copy of the text; count and eyes stay.
  qel_CGuiInterfDataStr& operator=(const qel_CGuiInterfDataStr& other);
  ~qel_CGuiInterfDataStr() override;

  // A copy of the text.
  qel_CUtilStr GetText() const;

  // "qel_CGuiInterfDataStr".
  const char* RttiTypeName() override;
  // The object for its own descriptor; otherwise qel_CGuiInterfData's answer.
  void* RttiCast(const qel_CUtilRttiDesc* desc) override;

 private:
  qel_CUtilStr m_Text;
};

// A chunk, shared: the object holds one counted reference to the very chunk
// it was given (null accepted) and hands out only copies.
class QEL_GUI_INTERF_API qel_CGuiInterfDataSnk : public qel_CGuiInterfData {
 public:
  // Holds one counted reference to `chunk` itself; null holds none.
  explicit qel_CGuiInterfDataSnk(qel_CUtilSnkChunk* chunk);
  // Refers to the same chunk, with a reference of its own.
  qel_CGuiInterfDataSnk(const qel_CGuiInterfDataSnk& other);
  // Takes a reference to the source's chunk before releasing its own, so
  // self-assignment never ends the chunk.
  qel_CGuiInterfDataSnk& operator=(const qel_CGuiInterfDataSnk& other);
  // Releases the reference; the chunk ends if it was the last.
  ~qel_CGuiInterfDataSnk() override;

  // A new copy of the held chunk (qel_CUtilSnkWork::CreateChunkCopy), owned
  // by the caller; null when the object holds none.
  qel_CUtilPtr<qel_CUtilSnkChunk> CreateChunkCopy() const;

  // "qel_CGuiInterfDataSnk".
  const char* RttiTypeName() override;
  // The object for its own descriptor; otherwise qel_CGuiInterfData's answer.
  void* RttiCast(const qel_CUtilRttiDesc* desc) override;

 private:
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
};

#endif
