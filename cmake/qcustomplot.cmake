# QCustomPlot draws the amplification curves (GPL v3 or commercial, as the README says).
# Debian's libqcustomplot-dev ships a Qt 6 build whose CMake package gives the imported target
# QCustomPlotQt6::QCustomPlotQt6. A build that compiles qcustomplot.cpp itself (the Windows
# cross build, from Debian's source package) defines a target of that name before this file
# is included, and this file then leaves it as it is.
if(NOT TARGET QCustomPlotQt6::QCustomPlotQt6)
  find_package(QCustomPlotQt6 REQUIRED)
endif()
