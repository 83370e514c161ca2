# Defines qelcore::wx, the wxWidgets (core, base) usage requirements that the
# qelcore targets carry. Shared by the build tree and the installed package,
# so both resolve wxWidgets the same way on the machine that uses them.
if(NOT TARGET qelcore::wx)
  if(NOT wxWidgets_FOUND)
    find_package(wxWidgets REQUIRED COMPONENTS core base)
  endif()
  add_library(qelcore::wx INTERFACE IMPORTED GLOBAL)
  set_target_properties(qelcore::wx PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${wxWidgets_INCLUDE_DIRS}"
    INTERFACE_COMPILE_DEFINITIONS "${wxWidgets_DEFINITIONS}"
    INTERFACE_COMPILE_OPTIONS "${wxWidgets_CXX_FLAGS}"
    INTERFACE_LINK_LIBRARIES "${wxWidgets_LIBRARIES}")
endif()
