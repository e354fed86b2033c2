# The Debian package of the desktop app and gradijent-cli:
#   cmake --build <dir> --target package   (or scripts/package.sh)
# gives gradijent_<version>_amd64.deb. Qt, libharu and the C++ runtime come as dependencies
# found from the binaries; the Qt platform plugins and Qt's Croatian texts (the app's
# dialogs speak them) as named dependencies, never as copies.
include(GNUInstallDirs)

find_program(GRADIJENT_HELP2MAN help2man)
if(GRADIJENT_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  # The manual page is made from the program's own --help and --version, so it cannot drift.
  set(man_page ${CMAKE_BINARY_DIR}/man/gradijent-cli.1)
  set(man_gz ${man_page}.gz)
  add_custom_command(
    OUTPUT ${man_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GRADIJENT_HELP2MAN} --no-info --no-discard-stderr
            --name "gradijentna metoda sa ogranicenjima, bez prozora" --manual Gradijent
            --include ${CMAKE_SOURCE_DIR}/docs/gradijent-cli.h2m
            --output ${man_page} $<TARGET_FILE:gradijent-cli>
    COMMAND gzip -9nf ${man_page}
    DEPENDS gradijent-cli ${CMAKE_SOURCE_DIR}/docs/gradijent-cli.h2m
    COMMENT "Manual page of gradijent-cli"
    VERBATIM)
  add_custom_target(gradijent_man ALL DEPENDS ${man_gz})
  install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gradijent)
set(CPACK_PACKAGE_VENDOR "Gradijent")
set(CPACK_PACKAGE_CONTACT "Gradijent <gradijent@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "the gradient method with constraints, exactly, for students and teachers")
set(CPACK_PACKAGE_DESCRIPTION
    "Gradijent solves the gradient method with constraints for quadratic objectives F(X, Y)
exactly as the method defines it: every step found symbolically, penalties for violated
constraints, the solution, the iteration count and a step log, digit for digit. It explains
every ending, shows the true optimum and the working of every step, checks a student's hand
working, makes exercise sets with answer keys and studies the penalty constant.
The package holds the desktop app (gradijent) and the command line (gradijent-cli).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
