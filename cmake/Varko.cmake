# varko_library(<target> [WHOLE] [DEPS <targets>...])
# A static library of every .cpp in the calling folder (not its subfolders).
# A folder without sources yields an interface target, so that dependents can
# name it before it has code.
# WHOLE: every object of the library reaches every program that links it,
# referenced or not, so that the static registrar objects of its source files
# run. The archive is then <target>_archive, and <target> links it whole.
function(varko_library name)
    cmake_parse_arguments(ARG "WHOLE" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources AND ARG_WHOLE)
        add_library(${name}_archive STATIC ${sources})
        target_include_directories(${name}_archive PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name}_archive PUBLIC ${ARG_DEPS} Threads::Threads)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
    elseif(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# varko_test(<name> LIBS <targets>... [WORK_BELOW <folder>])
# One GoogleTest executable of every .cpp in the calling folder. Libraries that
# hold self-registering families are linked whole, so their registrars run.
# WORK_BELOW: each test's own folder (the program's folder) is made below that
# folder instead of the system's temporary folder.
function(varko_test name)
    cmake_parse_arguments(ARG "" "WORK_BELOW" "LIBS;WHOLE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set(whole "")
    foreach(lib IN LISTS ARG_WHOLE)
        list(APPEND whole "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    endforeach()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${whole} varko_test_main GTest::gtest GTest::gmock)
    set(properties)
    if(ARG_WORK_BELOW)
        file(MAKE_DIRECTORY ${ARG_WORK_BELOW})
        set(properties PROPERTIES ENVIRONMENT "TMPDIR=${ARG_WORK_BELOW}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${properties})
endfunction()

# Debian's TinyXML and ALGLIB ship no CMake config; wrap them as targets.
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(tinyxml UNKNOWN IMPORTED)
set_target_properties(tinyxml PROPERTIES IMPORTED_LOCATION ${TINYXML_LIBRARY})

find_library(ALGLIB_LIBRARY alglib REQUIRED)
add_library(alglib UNKNOWN IMPORTED)
set_target_properties(alglib PROPERTIES IMPORTED_LOCATION ${ALGLIB_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES /usr/include/libalglib)
