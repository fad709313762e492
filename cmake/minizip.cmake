# minizip (zlib's contrib unzip/zip), which opens the ZIP container of RDML files: the one
# place that finds it. Defines the target kt::minizip.
#
# On Debian, pkg-config finds libminizip-dev. A build that brings its own minizip (such as
# the Windows cross build) sets KT_MINIZIP_ROOT to the prefix that holds
# include/minizip/unzip.h and lib/ (with zlib found by CMake's FindZLIB).
set(KT_MINIZIP_ROOT "" CACHE PATH "Prefix of a minizip of the build's own (include/minizip, lib)")

if(NOT TARGET kt::minizip)
  if(NOT KT_MINIZIP_ROOT)
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(KT_MINIZIP_PC QUIET IMPORTED_TARGET minizip)
    endif()
  endif()
  add_library(kt::minizip INTERFACE IMPORTED)
  if(KT_MINIZIP_PC_FOUND)
    target_link_libraries(kt::minizip INTERFACE PkgConfig::KT_MINIZIP_PC)
  else()
    find_path(KT_MINIZIP_INCLUDE_DIR minizip/unzip.h HINTS "${KT_MINIZIP_ROOT}/include")
    find_library(KT_MINIZIP_LIBRARY NAMES minizip libminizip HINTS "${KT_MINIZIP_ROOT}/lib")
    find_package(ZLIB REQUIRED)
    if(NOT KT_MINIZIP_INCLUDE_DIR OR NOT KT_MINIZIP_LIBRARY)
      message(FATAL_ERROR "minizip not found: install libminizip-dev, or set KT_MINIZIP_ROOT "
                          "to a prefix holding include/minizip/unzip.h and lib/")
    endif()
    # A library target rather than a file, so that the linker always meets zlib after it,
    # however early another library names zlib.
    add_library(kt::minizip_archive STATIC IMPORTED)
    set_target_properties(kt::minizip_archive PROPERTIES IMPORTED_LOCATION "${KT_MINIZIP_LIBRARY}"
      INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
    target_include_directories(kt::minizip INTERFACE "${KT_MINIZIP_INCLUDE_DIR}")
    target_link_libraries(kt::minizip INTERFACE kt::minizip_archive)
  endif()
endif()
