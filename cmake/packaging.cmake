# Every install rule and the Debian package (cpack -G DEB in the build folder). Included at the
# end of the top-level CMakeLists.txt, once every installed target exists. Tests, benchmarks
# and tools are never installed.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/packaging/icons.cmake)

set(KT_PACKAGE_NAME kestrin-tolvane)

install(TARGETS kestrin-tolvane kestrin-tolvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES "${PROJECT_SOURCE_DIR}/packaging/kestrin-tolvane.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/kestrin-tolvane.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_size IN LISTS KT_ICON_SIZES)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/icons/kestrin-tolvane-${_size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME kestrin-tolvane.png)
endforeach()

install(FILES
          "${PROJECT_SOURCE_DIR}/examples/abi7500_full_plate.txt"
          "${PROJECT_SOURCE_DIR}/examples/cfx96_run.csv"
          "${PROJECT_SOURCE_DIR}/examples/cfx96_rus_run.csv"
          "${PROJECT_SOURCE_DIR}/examples/qc_failure_ntc_contaminated.txt"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${KT_PACKAGE_NAME}/examples)
install(FILES "${PROJECT_SOURCE_DIR}/README.md"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${KT_PACKAGE_NAME})
# KT_FONT_LICENSE: the report faces' licence, checked where the faces are taken in.
install(FILES "${KT_FONT_LICENSE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${KT_PACKAGE_NAME}
        RENAME report-fonts-licence.txt)

set(CPACK_PACKAGE_NAME ${KT_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kestrin Tolvane project")
set(CPACK_PACKAGE_CONTACT "Kestrin Tolvane maintainers <maintainers@kestrin-tolvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Analysis of real-time PCR results for KRAS, NRAS and BRAF hotspot mutations")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Reads the results table exported by the PCR instrument software (ABI 7500, CFX 96 or the\n"
    "Russian CFX 96 layout), checks the run's quality control, genotypes every sample and\n"
    "writes PDF protocols. Includes the desktop program kestrin-tolvane and the command-line\n"
    "tool kestrin-tolvane-cli.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_NAME ${KT_PACKAGE_NAME})
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
