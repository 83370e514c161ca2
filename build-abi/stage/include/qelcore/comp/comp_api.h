// Export macro of qelcore_comp; see sys/sys_api.h for the conventions.
#ifndef QEL_COMP_COMP_API_H
#define QEL_COMP_COMP_API_H

#if defined(_WIN32)
#  if defined(QEL_COMP_BUILD)
#    define QEL_COMP_API __declspec(dllexport)
#  else
#    define QEL_COMP_API __declspec(dllimport)
#  endif
#else
#  define QEL_COMP_API __attribute__((visibility("default")))
#endif

#endif
