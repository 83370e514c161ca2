// Export macro of qelcore_sys.
//
// The library is built with hidden visibility; only declarations marked
// QEL_SYS_API are part of its ABI. QEL_SYS_BUILD is defined while the library
// itself is compiled.
#ifndef QEL_SYS_SYS_API_H
#define QEL_SYS_SYS_API_H

#if defined(_WIN32)
#  if defined(QEL_SYS_BUILD)
#    define QEL_SYS_API __declspec(dllexport)
#  else
#    define QEL_SYS_API __declspec(dllimport)
#  endif
#else
#  define QEL_SYS_API __attribute__((visibility("default")))
#endif

#endif
