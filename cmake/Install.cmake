# What `cmake --install` puts in place: the game and its server, the baked assets under share/, a desktop entry
# and its icon. The game finds its assets from where the program lies, so the prefix may be anywhere.
include(GNUInstallDirs)

install(TARGETS moldacre moldacre-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/assets/index.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/moldacre/assets)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/graphics ${CMAKE_BINARY_DIR}/assets/fonts
                  ${CMAKE_BINARY_DIR}/assets/sounds ${CMAKE_BINARY_DIR}/assets/music
        DESTINATION ${CMAKE_INSTALL_DATADIR}/moldacre/assets)

# The window's icon, alone at its full size, for the desktop entry.
set(moldacre_icon ${CMAKE_BINARY_DIR}/desktop/moldacre.png)
add_custom_command(OUTPUT ${moldacre_icon}
  COMMAND moldacre-bake picture ${PROJECT_SOURCE_DIR}/assets/art/icon.svg app_icon.png --out ${moldacre_icon}
  DEPENDS moldacre-bake ${PROJECT_SOURCE_DIR}/assets/art/icon.svg
  COMMENT "Baking the desktop entry's icon"
  VERBATIM)
add_custom_target(desktop_icon ALL DEPENDS ${moldacre_icon})
install(FILES ${moldacre_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The entry names the program and the icon by their paths under the prefix of the install itself, which may differ
# from the one configured (`cmake --install build --prefix DIR`).
install(CODE "
  set(MOLDACRE_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/moldacre\")
  set(MOLDACRE_ICON \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps/moldacre.png\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/moldacre.desktop.in\"
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/moldacre.desktop\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/moldacre.desktop\")
")
