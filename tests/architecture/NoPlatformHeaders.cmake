# Fails naming every include of app/ that reaches a desktop library, a
# platform backend or the operating system's own calls (files by descriptor,
# memory maps, threads). Exempt: app/main, the desktop entry, and
# app/headless, the app on the headless driver for tests and tools.
file(GLOB_RECURSE sources ${APP_DIR}/*.h ${APP_DIR}/*.cpp)
set(forbidden "#include[ \t]*[<\"](SDL|curl/|sqlite3|boost/|platform/(sdl|net|headless|loop)/)")
set(system_calls "#include[ \t]*<(fcntl\\.h|unistd\\.h|pthread\\.h|sys/)")
# The column file's memory map and the tally's CPU pinning still call the
# system themselves, until they go behind platform/; no other source may.
set(system_calls_allowed "^${APP_DIR}/scrutiny/(ColumnFile|HitTally)\\.cpp$")
set(found "")
foreach(source ${sources})
  if(source MATCHES "^${APP_DIR}/(main|headless)/")
    continue()
  endif()
  set(pattern "${forbidden}")
  if(NOT source MATCHES "${system_calls_allowed}")
    set(pattern "(${forbidden}|${system_calls})")
  endif()
  file(STRINGS ${source} lines REGEX "${pattern}")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${APP_DIR} ${source})
    string(APPEND found "  app/${name}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the app includes platform headers:\n${found}")
endif()
list(LENGTH sources count)
message(STATUS "${count} app sources include only platform interfaces")
