# Where `cmake --install` puts the program. Linux follows the usual layout:
# the program in bin/, the read-only data in share/alvora/ (seeded into the
# donor's own data folder at start-up), the desktop entry, the icons, the
# AppStream metainfo and the manual page. Windows keeps the data folder
# beside the executable.
include(GNUInstallDirs)

install(TARGETS alvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
    install(DIRECTORY Resources/ DESTINATION ${CMAKE_INSTALL_BINDIR}/Resources)
    return()
endif()

set(ALVORA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/alvora)
install(DIRECTORY Resources/ DESTINATION ${ALVORA_INSTALL_DATADIR})

# The program finds the installed data relative to its own folder, so that an
# unpacked or relocated tree works as well as one under the built-in prefix.
file(RELATIVE_PATH alvora_shared_relative
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/alvora)
target_compile_definitions(alvora_core PRIVATE ALVORA_SHARED_DATA_RELATIVE="${alvora_shared_relative}")

install(FILES shell/alvora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES shell/org.alvora.Alvora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES docs/alvora.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Icons: the scalable picture, and fixed sizes drawn from it at build time
# for the menus and docks that do not draw SVG.
set(ALVORA_ICON_SIZES 48 128 256)
install(FILES shell/alvora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(ALVORA_RSVG_CONVERT rsvg-convert)
if(ALVORA_RSVG_CONVERT)
    set(icon_files)
    foreach(size IN LISTS ALVORA_ICON_SIZES)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/alvora.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
            COMMAND ${ALVORA_RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio
                    --output=${png} ${CMAKE_CURRENT_SOURCE_DIR}/shell/alvora.svg
            DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shell/alvora.svg
            COMMENT "Drawing the ${size} pixel icon"
            VERBATIM)
        list(APPEND icon_files ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(alvora_icons ALL DEPENDS ${icon_files})
else()
    message(WARNING "rsvg-convert (Debian: librsvg2-bin) not found: the 48, 128 and 256 pixel icons "
                    "are not made and not installed")
endif()
