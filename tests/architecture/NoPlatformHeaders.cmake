# Fails naming every include of app/ that reaches a desktop library, a
# platform backend or the operating system's own calls (files by descriptor,
# memory maps, threads). Exempt: app/main, the desktop entry, and
# app/headless, the app on the headless driver for tests and tools.
file(GLOB_RECURSE sources ${APP_DIR}/*.h ${APP_DIR}/*.cpp)
set(forbidden "#include[ \t]*[<\"](SDL|curl/|sqlite3|boost/|platform/(sdl|net|headless|loop)/)")
set(system_calls "#include[ \t]*<(fcntl\\.h|unistd\\.h|pthread\\.h|sys/)")
set(found "")
foreach(source ${sources})
  if(source MATCHES "^${APP_DIR}/(main|headless)/")
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "(${forbidden}|${system_calls})")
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
