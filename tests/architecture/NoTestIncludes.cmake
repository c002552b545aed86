# Fails naming every include of tests/ from the programs' sources under
# ROOT_DIR (the product, the data server, the season builder, the tools): they
# build with -DMG_BUILD_TESTS=OFF, so whatever they share with the tests lives
# outside tests/ (the headless driver is platform/headless/driver).
set(found "")
foreach(dir app platform common server season tools)
  file(GLOB_RECURSE sources ${ROOT_DIR}/${dir}/*.h ${ROOT_DIR}/${dir}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "#include[ \t]*\"tests/")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${ROOT_DIR} ${source})
      string(APPEND found "  ${name}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "program sources include tests/:\n${found}")
endif()
message(STATUS "no program source includes tests/")
