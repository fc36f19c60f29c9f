# The Debian package of the driver (CPack's DEB generator): everything
# `cmake --install` puts in place, below /usr, plus the package's own
# documents. Shared-library dependencies are computed from the binaries by
# dpkg-shlibdeps; the CUPS filters the PPDs' chain needs are added by hand.
# Built and checked with lintian by scripts/package.sh.

set(KQ_PACKAGE_NAME kqdriver)
set(KQ_PACKAGE_MAINTAINER "kqdriver maintainers <maintainers@kqdriver.example>")
set(KQ_DOC_DIR share/doc/${KQ_PACKAGE_NAME})

# Files only the package needs: the README, the default device public key
# (what passwords are encrypted for unless KQ_DEVICE_PUBLIC_KEY names
# another), the copyright file, the compressed changelog, the example job
# options and dialog scripts the README names, and a manual page for every
# program in /usr/bin.
install(FILES README.md DESTINATION ${KQ_DOC_DIR})
install(FILES packaging/copyright DESTINATION ${KQ_DOC_DIR})
install(FILES common/credential/keys/device_2048.pub.pem DESTINATION share/${KQ_PACKAGE_NAME}/keys)
file(GLOB KQ_EXAMPLE_FILES CONFIGURE_DEPENDS examples/options/*.options examples/dialog/*.jsonl)
install(FILES ${KQ_EXAMPLE_FILES} DESTINATION ${KQ_DOC_DIR}/examples)

# kq_install_manpage(page section): gzip -9n (no name or time stamp, so the
# package is reproducible) and install below share/man.
function(kq_install_manpage page section)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.${section}.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/docs/man/${page}.${section} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}.${section}
    COMMENT "Compressing the manual page ${page}(${section})")
  add_custom_target(kq_manpage_${page} ALL DEPENDS ${out})
  install(FILES ${out} DESTINATION share/man/man${section})
endfunction()
kq_install_manpage(pde-host 1)
kq_install_manpage(kq-print-dialog 1)
# The web dialog is offered for PDF and PostScript files ("Open with").
install(FILES packaging/kq-print-dialog.desktop DESTINATION share/applications)

string(TIMESTAMP KQ_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the package changelog")
add_custom_target(kq_package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${KQ_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KQ_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KQ_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PostScript printer driver for Korvane multifunction printers")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "CUPS filter and PPD files for the Korvane VQ family of office and\n"
  "production multifunction printers. The filter takes the PostScript that\n"
  "CUPS prepared and writes the printer's PJL job header, the document with\n"
  "the driver's PostScript inserted, and the PJL trailer; passwords for\n"
  "secure printing and accounting are encrypted for the printer's public key.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KQ_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# pstops (cups-core-drivers) prepares PostScript jobs, pdftopdf and pdftops
# (cups-filters-core-drivers) turn PDF jobs into that PostScript, texttopdf
# (cups-filters) makes PDF of text jobs. The dialog measures watermark texts
# in the URW fonts, whose metrics are the printer fonts' (fonts-urw-base35).
# lp, lpoptions, lpadmin and lpinfo, which the README's commands use, come
# with cups-client; kq-print-dialog opens the browser with xdg-open
# (xdg-utils).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "cups-daemon, cups-core-drivers, cups-filters-core-drivers, cups-filters, fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
