# The installed game finds its assets in ../share/mosaro, wherever the prefix is.
install(TARGETS mosaro mosaro-drive DESTINATION bin)
install(DIRECTORY assets ${MOSARO_BAKED_DIR} DESTINATION share/mosaro
        REGEX "/assets/(artworks|sounds)$" EXCLUDE)
install(FILES cmake/mosaro.desktop DESTINATION share/applications)
install(FILES assets/Sprites/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME mosaro.svg)
