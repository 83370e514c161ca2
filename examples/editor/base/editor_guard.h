// qel_CEditorCallRef: a borrowed reference to a call into a module's code,
// for the guard that every such call of the editor goes through
// (qel_CEditorCallGuard, which the module session implements, and
// qel_CEditorEnv::Guard over it).
//
// The editor calls a module's code (its kinds, nodes, editing views and
// panels) only inside a guard: an exception that leaves the module's code
// is caught at that boundary, the operation answers as a refusal would (no
// node, no view, false), and the module is marked failed with one line
// naming its file, the kind, the operation and the exception's text. The
// reference costs no allocation, so detection and node creation, which run
// once per listed entry, pay nothing for it.
//
// Ownership: the callable is borrowed and must outlive the reference (a
// lambda passed straight to the guard does). A guard is borrowed by its
// users and outlives them.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_GUARD_H
#define QEL_EXAMPLES_EDITOR_EDITOR_GUARD_H

#include <type_traits>

class qel_CEditorCallRef {
 public:
  template <class Call,
            class = std::enable_if_t<!std::is_same<std::decay_t<Call>,
                                                   qel_CEditorCallRef>::value>>
  qel_CEditorCallRef(Call&& call)  // NOLINT: converts from any callable
      : m_Object(const_cast<void*>(static_cast<const void*>(&call))),
        m_Run([](void* object) {
          (*static_cast<std::remove_reference_t<Call>*>(object))();
        }) {}

  // Runs the call; what it throws passes on.
  void operator()() const { m_Run(m_Object); }

 private:
  void* m_Object;
  void (*m_Run)(void*);
};

class qel_CGuiInterfIlk;

// The guard itself: what knows which module's code a call runs.
class qel_CEditorCallGuard {
 public:
  // Runs `call`, the operation `op` (its name, for the failure line) of the
  // module code behind `object` (a kind, node, view or panel; may be null)
  // of kind `ilk` (null when unknown). True when it returned; false when it
  // threw: the exception is caught, the module marked failed and reported
  // once, and the caller answers as a refusal would.
  virtual bool Guard(const void* object, const qel_CGuiInterfIlk* ilk, const char* op,
                     qel_CEditorCallRef call) = 0;
  // Whether `ilk` is a kind of a failed module, which the editor asks for
  // nothing new (no detection, creation or self test). False for null.
  virtual bool IsFailedIlk(const qel_CGuiInterfIlk* ilk) const = 0;

 protected:
  ~qel_CEditorCallGuard() = default;
};

#endif
