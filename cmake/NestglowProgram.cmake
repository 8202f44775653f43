# The program file: the application library with the updater settings compiled in. The settings are
# one translation unit, so a test build can make programs with another release channel or version
# from the main build's libraries.

# The release channel is compiled in; a test build points it at a local HTTPS server with its
# own signing key and certificate authority.
set(NESTGLOW_UPDATE_FEED_URL "https://updates.nestglow.app/latest-v2.json" CACHE STRING
    "HTTPS address of the release feed")
set(NESTGLOW_UPDATE_PUBLIC_KEY "" CACHE STRING
    "Base64 text of the release signing key's minisign public-key file")
set(NESTGLOW_UPDATE_CA_FILE "" CACHE FILEPATH
    "Test builds only: PEM certificate authorities trusted for the release server instead of the system's")

# The Debian package's program (scripts/package.sh): it checks for updates but leaves installing them to
# the system's package manager, since its program file belongs to the package.
option(NESTGLOW_PACKAGE_BUILD "Build the program for the Debian package, updated by the system's package manager" OFF)

set(NESTGLOW_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# Adds the updater settings, with `version` as the program's version, to `target`.
function(nestglow_add_updater_settings target version)
  target_sources(${target} PRIVATE ${NESTGLOW_SOURCE_ROOT}/src/updater/settings.cpp)
  target_compile_definitions(${target} PRIVATE
    NESTGLOW_VERSION="${version}"
    NESTGLOW_UPDATE_FEED_URL="${NESTGLOW_UPDATE_FEED_URL}"
    NESTGLOW_UPDATE_PUBLIC_KEY="${NESTGLOW_UPDATE_PUBLIC_KEY}"
    NESTGLOW_UPDATE_CA_FILE="${NESTGLOW_UPDATE_CA_FILE}"
    NESTGLOW_UPDATES_BY_PACKAGE_MANAGER=$<BOOL:${NESTGLOW_PACKAGE_BUILD}>)
endfunction()

# The program `target` of this version, linked from the application library `nestglow_app`.
function(nestglow_add_program target version)
  add_executable(${target} ${NESTGLOW_SOURCE_ROOT}/src/main.cpp)
  nestglow_add_updater_settings(${target} ${version})
  target_link_libraries(${target} PRIVATE nestglow_app)
endfunction()
