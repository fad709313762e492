# QCustomPlot draws the amplification curves (GPL v3 or commercial, as the README says).
# Defines the target QCustomPlotQt6::QCustomPlotQt6.
#
# Debian's libqcustomplot-dev ships a Qt 6 build whose CMake package gives that target. A build
# that compiles qcustomplot.cpp itself (the Windows cross build, from Debian's source package)
# sets KT_QCUSTOMPLOT_ROOT to the prefix holding include/qcustomplot.h and its static library.
set(KT_QCUSTOMPLOT_ROOT "" CACHE PATH "Prefix of a QCustomPlot of the build's own (include, lib)")

if(NOT TARGET QCustomPlotQt6::QCustomPlotQt6)
  if(KT_QCUSTOMPLOT_ROOT)
    find_path(KT_QCUSTOMPLOT_INCLUDE_DIR qcustomplot.h HINTS "${KT_QCUSTOMPLOT_ROOT}/include")
    find_library(KT_QCUSTOMPLOT_LIBRARY NAMES qcustomplot HINTS "${KT_QCUSTOMPLOT_ROOT}/lib")
    if(NOT KT_QCUSTOMPLOT_INCLUDE_DIR OR NOT KT_QCUSTOMPLOT_LIBRARY)
      message(FATAL_ERROR "QCustomPlot not found under KT_QCUSTOMPLOT_ROOT=${KT_QCUSTOMPLOT_ROOT}")
    endif()
    find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
    add_library(QCustomPlotQt6::QCustomPlotQt6 STATIC IMPORTED)
    set_target_properties(QCustomPlotQt6::QCustomPlotQt6 PROPERTIES
      IMPORTED_LOCATION "${KT_QCUSTOMPLOT_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${KT_QCUSTOMPLOT_INCLUDE_DIR}"
      INTERFACE_LINK_LIBRARIES "Qt6::Widgets;Qt6::PrintSupport")
  else()
    find_package(QCustomPlotQt6 REQUIRED)
  endif()
endif()
