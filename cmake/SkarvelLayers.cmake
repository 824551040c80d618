# SPDX-License-Identifier: GPL-3.0-or-later
# Every library of the games is one layer, and an include names the layer it comes from:
# #include "drive/raceflow.h", #include "core/puzzle.h".
#
#   skarvel_layer_headers(TARGET LAYER [FOLDER folder])
#
# gives TARGET a public include root in the build tree that holds TARGET's own headers (those listed
# among its sources) and nothing else, under LAYER/, each a link to its source. FOLDER is the folder
# of the layer's sources relative to the calling CMakeLists.txt (the current folder unless named);
# headers in its subfolders keep them (LAYER/forms/setupform.h). A library sees only the roots of the
# libraries it links, so it cannot include a layer it does not link, and a header left out of the
# sources cannot be included at all.
function(skarvel_layer_headers target layer)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "FOLDER" "")
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
    if(arg_FOLDER)
        cmake_path(ABSOLUTE_PATH arg_FOLDER BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
                   OUTPUT_VARIABLE folder)
    endif()
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    # Made afresh at every configuration, so that a header removed from the sources is gone here too.
    file(REMOVE_RECURSE ${root})
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
                   OUTPUT_VARIABLE header)
        cmake_path(IS_PREFIX folder ${header} NORMALIZE inside)
        if(NOT inside)
            message(FATAL_ERROR "${target}: the header ${header} lies outside its layer's folder ${folder}")
        endif()
        cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${folder} OUTPUT_VARIABLE name)
        cmake_path(GET name PARENT_PATH subfolder)
        file(MAKE_DIRECTORY ${root}/${layer}/${subfolder})
        file(CREATE_LINK ${header} ${root}/${layer}/${name} SYMBOLIC)
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${root}>)
    else()
        target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
    endif()
endfunction()
