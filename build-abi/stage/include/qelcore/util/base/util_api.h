// Export macro of qelcore_util; see sys/sys_api.h for the conventions.
#ifndef QEL_UTIL_BASE_UTIL_API_H
#define QEL_UTIL_BASE_UTIL_API_H

#if defined(_WIN32)
#  if defined(QEL_UTIL_BUILD)
#    define QEL_UTIL_API __declspec(dllexport)
#  else
#    define QEL_UTIL_API __declspec(dllimport)
#  endif
#else
#  define QEL_UTIL_API __attribute__((visibility("default")))
#endif

#endif
