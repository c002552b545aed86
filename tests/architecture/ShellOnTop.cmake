# Fails naming every include of the shell (app/shell: the App, its start-up
# and the screen registry) from below it. The shell includes every screen, so
# a screen or app/core that included it back would tie the layers into a
# ring; only the shell itself and the program entries of app/main may.
file(GLOB_RECURSE sources ${APP_DIR}/*.h ${APP_DIR}/*.cpp)
set(found "")
foreach(source ${sources})
  if(source MATCHES "^${APP_DIR}/(shell|main)/")
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "#include[ \t]*\"app/shell/")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${APP_DIR} ${source})
    string(APPEND found "  app/${name}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "sources below the shell include it:\n${found}")
endif()
list(LENGTH sources count)
message(STATUS "${count} app sources: none below the shell includes it")
