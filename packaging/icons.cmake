# The pre-rendered sizes of the application icon (scripts/render_icon_pngs.sh makes them from
# packaging/kestrin-tolvane.svg). The PNGs are installed for desktops; the window program
# compiles in the same sizes as raw RGBA pixels (resources/icon), which need no decoding.
set(KT_ICON_SIZES 16 24 32 48 64 128 256)
set(KT_ICON_FILES)
set(KT_ICON_PIXEL_FILES)
foreach(_size IN LISTS KT_ICON_SIZES)
  list(APPEND KT_ICON_FILES "${PROJECT_SOURCE_DIR}/packaging/icons/kestrin-tolvane-${_size}.png")
  list(APPEND KT_ICON_PIXEL_FILES "${PROJECT_SOURCE_DIR}/resources/icon/kestrin-tolvane-${_size}.rgba")
endforeach()
