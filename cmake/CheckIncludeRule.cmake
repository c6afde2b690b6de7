# The include rule of src/, checked at every build: a folder includes only itself and the folders below it.
#
#   platform < logging < rig, keying < spots < shell < app
#
# rig and keying are siblings and include neither the other; spots tunes the rig, so it lies above rig
# but beside keying. The provisioning tool (provision) includes logging and platform only. The one way
# back up: a window, which is handed the application object, includes app/App.h, app/Window.h and
# app/StationDevices.h (which only names the devices; a caller includes the header of the one it calls).
# Quoted and angle-bracket includes are both checked; an angle-bracket include of a folder that is not
# one of ours (<QtCore/QObject>) is left alone. A path that climbs out of its folder ("../shell/...") is
# against the rule whatever it reaches: it would slip past the folder names the rule reads.
#
# Run as: cmake -DSOURCE_DIR=<the src folder> -P CheckIncludeRule.cmake
cmake_minimum_required(VERSION 3.25)

# What each folder may include besides itself.
set(below_platform "")
set(below_logging platform)
set(below_rig logging platform)
set(below_keying logging platform)
set(below_spots rig logging platform)
set(below_shell spots keying rig logging platform)
set(below_app shell spots keying rig logging platform)
set(below_provision logging platform)
set(folders platform logging rig keying spots shell app provision)
set(windows_may_include "app/App.h" "app/Window.h" "app/StationDevices.h")

function(allowed folder included result)
    string(REGEX MATCH "^[^/]+" target "${included}")
    set(ok FALSE)
    if(included MATCHES "(^|/)\\.\\.(/|$)")
        set(ok FALSE)
    elseif(target STREQUAL folder OR NOT folder IN_LIST folders OR NOT target IN_LIST folders)
        set(ok TRUE)
    elseif(target IN_LIST below_${folder})
        set(ok TRUE)
    elseif(NOT folder STREQUAL "platform" AND NOT folder STREQUAL "provision"
           AND included IN_LIST windows_may_include)
        set(ok TRUE)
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
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+/[^\">]+)[\">]")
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
