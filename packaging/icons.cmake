# The pre-rendered sizes of the application icon (scripts/render_icon_pngs.sh makes them from
# packaging/kestrin-tolvane.svg). Compiled into the window program and installed for desktops.
set(KT_ICON_SIZES 16 24 32 48 64 128 256)
set(KT_ICON_FILES)
foreach(_size IN LISTS KT_ICON_SIZES)
  list(APPEND KT_ICON_FILES "${PROJECT_SOURCE_DIR}/packaging/icons/kestrin-tolvane-${_size}.png")
endforeach()
