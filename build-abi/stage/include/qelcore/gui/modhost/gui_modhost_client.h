// qel_CGuiModHostClient: what the module host asks of the editor that uses
// it, around the life of a module's kinds.
//
// The editor implements it and hands it to qel_CGuiModHost. The host calls
// it on the GUI thread, from inside its own load, unload and reload calls,
// never later. The module passed is the host's record, borrowed for the
// call.
#ifndef QEL_GUI_MODHOST_GUI_MODHOST_CLIENT_H
#define QEL_GUI_MODHOST_GUI_MODHOST_CLIENT_H

#include <string>

class qel_CGuiModHostModule;

class qel_CGuiModHostClient {
 public:
  virtual ~qel_CGuiModHostClient() = default;

  // The module's kinds are ready (after a load or a reload): register them.
  // Default: nothing (the editor may ask the host for its kinds instead).
  virtual void ModHostLoaded(qel_CGuiModHostModule* module) { (void)module; }

  // Whether the module may go now. False holds an unload or reload back,
  // with `reason` (written by the client) in the module's report: say so
  // when documents of its kinds have unsaved changes the user wants to
  // keep. Default: true.
  virtual bool ModHostMayUnload(qel_CGuiModHostModule* module,
                                std::string& reason) {
    (void)module;
    (void)reason;
    return true;
  }

  // The module's code is about to go. Before returning, the client ends
  // every view of the module's kinds (an editing view through DepDestroy),
  // releases every node and panel they made (deleting the tree items that
  // hold nodes) and drops every reference it holds to the kinds. The kinds
  // are still alive and callable during the call; nothing of the module may
  // be called after it. qel_CGuiModHostModule::ModOwnsObject tells whether
  // an object's class is the module's.
  virtual void ModHostUnloading(qel_CGuiModHostModule* module) = 0;
};

#endif
