# Fails naming every include of app/ that reaches a desktop library, a
# platform backend or the operating system's own calls (files by descriptor,
# memory maps, threads). Exempt: app/main, the desktop entry, and
# app/headless, the app on the headless driver for tests and tools.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeWalk.cmake)
set(forbidden "#include[ \t]*[<\"](SDL|curl/|sqlite3|boost/|platform/(sdl|net|headless|loop)/)")
set(system_calls "#include[ \t]*<(fcntl\\.h|unistd\\.h|pthread\\.h|sys/)")
refuse_includes(${APP_DIR} "." "^(main|headless)/" "(${forbidden}|${system_calls})"
                "the app includes platform headers" "the app includes only platform interfaces")
