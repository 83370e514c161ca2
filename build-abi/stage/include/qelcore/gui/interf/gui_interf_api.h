// Export macro of qelcore_gui_interf; see sys/sys_api.h for the conventions.
#ifndef QEL_GUI_INTERF_GUI_INTERF_API_H
#define QEL_GUI_INTERF_GUI_INTERF_API_H

#if defined(_WIN32)
#  if defined(QEL_GUI_INTERF_BUILD)
#    define QEL_GUI_INTERF_API __declspec(dllexport)
#  else
#    define QEL_GUI_INTERF_API __declspec(dllimport)
#  endif
#else
#  define QEL_GUI_INTERF_API __attribute__((visibility("default")))
#endif

#endif
