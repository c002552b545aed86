# Fails naming every include of the shell (app/shell: the App, its start-up
# and the screen registry) from below it. The shell includes every screen, so
# a screen or app/core that included it back would tie the layers into a
# ring; only the shell itself and the program entries of app/main may.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeWalk.cmake)
refuse_includes(${APP_DIR} "." "^(shell|main)/" "#include[ \t]*\"app/shell/"
                "sources below the shell include it" "none below the shell includes it")
