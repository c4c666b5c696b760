# Helpers that keep the per-folder build files short: a library takes every
# .cpp of its folders, so adding a unit never touches a build file.

# ust_sources(OUT dir...): every .cpp of the folders.
function(ust_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# ust_static_library(NAME DIRS dir... LIBS lib... PRIVATE_LIBS lib...): LIBS
# are what the library's headers expose (their users get them too),
# PRIVATE_LIBS what only its sources use.
function(ust_static_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PRIVATE_LIBS" ${ARGN})
  ust_sources(sources ${ARG_DIRS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# ust_link_check(LIB...): for each static library a shared object of all its
# objects, linked with no undefined symbol allowed, so that a library that
# uses code of one it does not link fails the build instead of the first
# program that links it alone.
function(ust_link_check)
  foreach(lib IN LISTS ARGN)
    add_library(${lib}_link_check SHARED ${PROJECT_SOURCE_DIR}/cmake/link_check.cpp)
    target_link_libraries(${lib}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    target_link_options(${lib}_link_check PRIVATE -Wl,--no-undefined)
    set_target_properties(${lib}_link_check PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/link_check)
  endforeach()
endfunction()

# ust_shared_library(NAME DIRS dir... LIBS lib... PRIVATE_LIBS lib...): a
# shared library of every .cpp of its folders, linked with no undefined
# symbol allowed (LIBS and PRIVATE_LIBS as above). The host library and its print
# framework are shared, so that the driver and the plug-in it loads use one
# copy of their state (the factory table, the print engine's registries). The
# static libraries of PRIVATE_LIBS are linked into it with their symbols kept
# local, so that they never stand in for a user's own copy.
# Each finds the libraries it needs beside it ($ORIGIN): the run path of the
# program that loads it does not reach a library's own dependencies. The
# build tree lays out bin/ and lib/ as they are installed, so the installed
# programs and libraries use their install run path there too: a build run
# path rewritten at install time would hold the build folder and the empty
# entries CMake pads it with, and an empty entry makes the loader search the
# working directory.
function(ust_shared_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PRIVATE_LIBS" ${ARGN})
  ust_sources(sources ${ARG_DIRS})
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${UST_LIB_DIR}
    INSTALL_RPATH "$ORIGIN"
    BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${name} LIBRARY DESTINATION lib)
endfunction()

# ust_test_binary(NAME DIR dir LIBS lib...): one GoogleTest binary from every
# *_test.cpp of tests/<dir>, each test registered with CTest. A test that runs
# threads at once says so in its name (kUstNebenlaeufigFilter: "Nebenlaeufig",
# "Concurrent" or "Thread" in the suite or test name) and gets the label
# nebenlaeufig, by which the ThreadSanitizer tree picks what it runs.
set(kUstNebenlaeufigFilter "*Nebenlaeufig*:*Concurrent*:*Thread*")
function(ust_test_binary name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ust_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE UST_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/data")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}
                       TEST_FILTER "${kUstNebenlaeufigFilter}"
                       TEST_LIST ${name}_nebenlaeufig
                       PROPERTIES LABELS nebenlaeufig)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}
                       TEST_FILTER "-${kUstNebenlaeufigFilter}"
                       TEST_LIST ${name}_einzeln)
endfunction()
