# Fails naming every include of tests/ from the programs' sources under
# ROOT_DIR (the product, the data server, the season builder, the tools): they
# build with -DMG_BUILD_TESTS=OFF, so whatever they share with the tests lives
# outside tests/ (the headless driver is platform/headless/driver).
include(${CMAKE_CURRENT_LIST_DIR}/IncludeWalk.cmake)
refuse_includes(${ROOT_DIR} "app;platform;common;server;season;tools" "" "#include[ \t]*\"tests/"
                "program sources include tests/" "none includes tests/")
