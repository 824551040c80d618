# SPDX-License-Identifier: GPL-3.0-or-later
# skarvel_add_gtest(NAME SOURCES ... LIBRARIES ...)
#
# One GoogleTest program of a game. Its tests are registered with ctest one by one and run headless:
# Qt on the offscreen platform, SDL on its dummy audio driver, in a private runtime folder.
include(GoogleTest)

set(SKARVEL_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${SKARVEL_TEST_RUNTIME_DIR})
file(CHMOD ${SKARVEL_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(SKARVEL_TEST_ENVIRONMENT
    QT_QPA_PLATFORM=offscreen
    SDL_AUDIODRIVER=dummy
    XDG_RUNTIME_DIR=${SKARVEL_TEST_RUNTIME_DIR}
    QT_LOGGING_RULES=qt.qpa.*=false)

function(skarvel_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest)
    # Tests compare with plain literal texts; the games' own code says how every text is encoded.
    target_compile_options(${name} PRIVATE -UQT_NO_CAST_FROM_ASCII)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 30
        TEST_PREFIX "${name}."
        PROPERTIES ENVIRONMENT "${SKARVEL_TEST_ENVIRONMENT}" TIMEOUT 120)
endfunction()

# skarvel_add_program_tests(GAME)
#
# The whole program, started the way a player starts it (run.sh --no-build with this build folder), by
# testsupport/program-test.sh: program.GAME.version and program.GAME.help answered without a display,
# program.GAME.start ended by SIGTERM once its window is up, program.GAME.sighup and .sigint likewise.
# The tests of one game take turns: a start may make files beside the program that the version and
# help tests check are left alone.
function(skarvel_add_program_tests game)
    set(script ${PROJECT_SOURCE_DIR}/testsupport/program-test.sh)
    set(run ${script} ${CMAKE_BINARY_DIR} ${game})
    add_test(NAME program.${game}.version COMMAND ${run} version ${PROJECT_VERSION})
    add_test(NAME program.${game}.help COMMAND ${run} help)
    add_test(NAME program.${game}.start COMMAND ${run} ends-on TERM)
    add_test(NAME program.${game}.sighup COMMAND ${run} ends-on HUP)
    add_test(NAME program.${game}.sigint COMMAND ${run} ends-on INT)
    set(tests program.${game}.version program.${game}.help program.${game}.start program.${game}.sighup
              program.${game}.sigint)
    set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK program.${game} TIMEOUT 120)
endfunction()
