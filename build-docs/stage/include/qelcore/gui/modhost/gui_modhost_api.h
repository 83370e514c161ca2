// Export macro of qelcore_gui_modhost; see sys/sys_api.h for the conventions.
#ifndef QEL_GUI_MODHOST_GUI_MODHOST_API_H
#define QEL_GUI_MODHOST_GUI_MODHOST_API_H

#if defined(_WIN32)
#  if defined(QEL_GUI_MODHOST_BUILD)
#    define QEL_GUI_MODHOST_API __declspec(dllexport)
#  else
#    define QEL_GUI_MODHOST_API __declspec(dllimport)
#  endif
#else
#  define QEL_GUI_MODHOST_API __attribute__((visibility("default")))
#endif

#endif
