# Builds minizip from Debian's source package for the Windows program: unzip for the program,
# zip for the tests' fixtures, as one static library over zlib, with its headers under
# include/minizip as on Debian. Used by scripts/build_windows.sh as the project file of that
# source folder.
cmake_minimum_required(VERSION 3.25)
project(minizip VERSION 1.1 LANGUAGES C)
find_package(ZLIB REQUIRED)
add_library(minizip STATIC ioapi.c unzip.c zip.c)
target_link_libraries(minizip PUBLIC ZLIB::ZLIB)
install(TARGETS minizip ARCHIVE DESTINATION lib)
install(FILES ioapi.h unzip.h zip.h crypt.h DESTINATION include/minizip)
