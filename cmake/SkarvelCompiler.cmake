# SPDX-License-Identifier: GPL-3.0-or-later
# The build is kept free of warnings at this level; CI (SKARVEL_WERROR) holds it there. Headers of Qt,
# SDL, GoogleTest and Google Benchmark come in as system headers, which raise none.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wconversion)
# clang's -Wconversion also takes in -Wsign-conversion, which GCC's leaves out for C++: an int index
# into a container is this tree's way, and the fuzzing build with clang warns as the GCC build does.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-Wno-sign-conversion)
endif()
# No text is taken from bytes without saying how they are encoded, and nothing Qt 6.4 calls deprecated
# is used.
add_compile_definitions(QT_NO_CAST_FROM_ASCII QT_DISABLE_DEPRECATED_BEFORE=0x060400)

option(SKARVEL_WERROR "Treat compiler warnings as errors" OFF)
if(SKARVEL_WERROR)
    add_compile_options(-Werror)
endif()

# ./test.sh --sanitize builds everything with AddressSanitizer and UndefinedBehaviorSanitizer.
option(SKARVEL_SANITIZE "Build with ASan and UBSan" OFF)
if(SKARVEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# Several build folders of one tree (plain, sanitizer, fuzzing) share compiled objects through ccache
# when it is installed; the base folder keeps its keys free of the checkout's absolute path.
find_program(SKARVEL_CCACHE ccache)
if(SKARVEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${SKARVEL_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${SKARVEL_CCACHE})
endif()
