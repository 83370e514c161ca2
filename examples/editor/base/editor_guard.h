// qel_CEditorCallRef: a borrowed reference to a call into a module's code,
// for the guard that every such call of the editor goes through
// (qel_CEditorModules::Guard, qel_CEditorEnv::Guard).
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
// lambda passed straight to the guard does).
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

#endif
