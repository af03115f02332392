# CLI11 for a program built for the browser against Kirra's package: the
# header-only library from Debian's /usr/include, which the package's
# KirraWebPage.cmake makes the CLI11::CLI11 target of.
if(NOT TARGET CLI11::CLI11)
  set(CLI11_FOUND FALSE)
  set(CLI11_NOT_FOUND_MESSAGE "no CLI11 header in /usr/include/CLI (Debian's package: libcli11-dev); find Kirra first")
  return()
endif()
set(CLI11_FOUND TRUE)
