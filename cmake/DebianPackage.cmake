# The Linux package: `cpack` in the release build makes
# quilla_<version>_amd64.deb (quilla_21.00_amd64.deb) from the install rules (the
# program and quilla-batch in lib/quilla with the manual, their links in bin, the desktop entry,
# the icons, the AppStream metainfo and the postal code list in share/quilla).
# scripts/test-debian-package.sh builds, validates, installs, starts and removes it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quilla)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Orvanet")
set(CPACK_PACKAGE_CONTACT "Orvanet <support@orvanet.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cut customer fields out of an order mail")
set(CPACK_PACKAGE_DESCRIPTION
  "Drop one order or inquiry e-mail into Quilla's window, and it cuts up to 25\n\
customer fields out of it by position, using a pattern marked once on a sample\n\
mail. The fields go out as a one-row CSV file on the desktop, opened at once in\n\
the spreadsheet program, or to the companion address-book application.\n\
quilla-batch reads many mails (files, mbox files, folders) into one CSV from\n\
the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orvanet.example/")
# The libraries it links come from dpkg-shlibdeps; what it loads or starts at
# run time is named here: Qt's X11 platform plugin (quilla-batch's offscreen
# one comes with Qt Gui itself), GMime (loaded at the first
# mail file, mail/GMimeLibrary.h), libgsf (loaded at the first Outlook message,
# mail/GsfLibrary.h), a Japanese font for its windows, and xdg-open for the
# CSV, the manual and web pages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libgmime-3.0-0, libgsf-1-114, fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic, xdg-utils")
include(CPack)
