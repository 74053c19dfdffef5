# SPDX-FileCopyrightText: 2026 The Alvora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Where `cmake --install` puts the program. Linux follows the usual layout:
# the program in bin/, the read-only data in share/alvora/ (read in place;
# the donor's own folder holds only the donor's files), the desktop entry, the icons, the
# AppStream metainfo and the manual page. Windows keeps the data folder
# beside the executable.
include(GNUInstallDirs)

install(TARGETS alvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
    install(DIRECTORY Resources/ DESTINATION ${CMAKE_INSTALL_BINDIR}/Resources)
    install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR})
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

# The manual page and the changelog go in compressed, without a time stamp in
# the gzip header, so that two builds of the same source give the same files.
find_program(ALVORA_GZIP gzip REQUIRED)
set(alvora_gzipped)
foreach(pair "docs/alvora.1;alvora.1.gz" "cmake/debian/changelog;changelog.gz")
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}
        COMMAND ${ALVORA_GZIP} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${CMAKE_CURRENT_BINARY_DIR}/${target}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source}
        COMMENT "Compressing ${source}")
    list(APPEND alvora_gzipped ${CMAKE_CURRENT_BINARY_DIR}/${target})
endforeach()
add_custom_target(alvora_gzipped_docs ALL DEPENDS ${alvora_gzipped})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/alvora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# What Debian's policy asks of every package's documentation folder.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz cmake/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/alvora)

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
