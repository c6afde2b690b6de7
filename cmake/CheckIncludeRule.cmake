# The include rule of src/, checked at every build: a folder includes only itself and the folders below it.
#
#   platform < logging < rig < keying, spots < shell < app
#
# keying and spots are siblings and include neither the other. The provisioning tool (provision) includes
# logging and platform only. The one way back up: a window, which is handed the application object,
# includes app/App.h and app/Window.h.
#
# Run as: cmake -DSOURCE_DIR=<the src folder> -P CheckIncludeRule.cmake
cmake_minimum_required(VERSION 3.25)

set(rank_platform 0)
set(rank_logging 1)
set(rank_rig 2)
set(rank_keying 3)
set(rank_spots 3)
set(rank_shell 4)
set(rank_app 5)
set(windows_may_include "app/App.h" "app/Window.h")

function(allowed folder included result)
    string(REGEX MATCH "^[^/]+" target "${included}")
    set(ok FALSE)
    if(target STREQUAL folder)
        set(ok TRUE)
    elseif(folder STREQUAL "provision")
        if(target STREQUAL "logging" OR target STREQUAL "platform")
            set(ok TRUE)
        endif()
    elseif(DEFINED rank_${folder} AND DEFINED rank_${target})
        if(rank_${target} LESS rank_${folder})
            set(ok TRUE)
        elseif(NOT folder STREQUAL "platform" AND included IN_LIST windows_may_include)
            set(ok TRUE)
        endif()
    endif()
    set(${result} ${ok} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(violations "")
foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
    string(REGEX MATCH "^[^/]+" folder "${relative}")
    file(STRINGS "${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+/[^\"]+)\"")
            continue()
        endif()
        allowed("${folder}" "${CMAKE_MATCH_1}" ok)
        if(NOT ok)
            string(APPEND violations "\n  src/${relative}:${number}: ${line}")
        endif()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes against the rule in docs/ARCHITECTURE.md (a folder includes only the "
                        "folders below it):${violations}")
endif()
