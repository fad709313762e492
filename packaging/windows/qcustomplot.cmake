# Builds QCustomPlot from Debian's source package for the Windows program: one static
# library and its header, installed into the dependencies' prefix. Used by
# scripts/build_windows.sh as the project file of that source folder.
cmake_minimum_required(VERSION 3.25)
project(qcustomplot VERSION 2.1.0 LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport)
add_library(qcustomplot STATIC qcustomplot.cpp qcustomplot.h)
target_link_libraries(qcustomplot PUBLIC Qt6::Widgets Qt6::PrintSupport)
install(TARGETS qcustomplot ARCHIVE DESTINATION lib)
install(FILES qcustomplot.h DESTINATION include)
