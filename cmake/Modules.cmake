# Helpers that keep every module's CMakeLists.txt a few lines long.
#
# engine_module(<target> [SOURCES_FROM dir...] [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
#   A static library of every .cpp under the calling folder (and SOURCES_FROM folders).
#   Executables load module libraries whole (components register themselves from static
#   initialisers, which a plain static link would drop): see link_modules.
# module_tests(<target> <test folder> DEPS ...)
#   A GoogleTest program of every .cpp under <test folder>, registered with CTest.
# module_bench(<target> <source files> DEPS ...)

set(PROJECT_WARNINGS -Wall -Wextra)

function(engine_module name)
  cmake_parse_arguments(M "" "" "SOURCES_FROM;PUBLIC_DEPS;PRIVATE_DEPS;MODULE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir IN LISTS M_SOURCES_FROM)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${more})
  endforeach()
  add_library(${name} STATIC ${srcs})
  set_property(GLOBAL APPEND PROPERTY PROJECT_MODULES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  target_link_libraries(${name} PUBLIC ${M_MODULE_DEPS} ${M_PUBLIC_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# Links project modules and plain libraries into an executable. The listed modules are
# also loaded whole, once, ahead of everything else, so that every component type they
# register survives the link; the normal link line after them resolves their own needs.
function(link_modules target)
  cmake_parse_arguments(L "" "" "MODULES;LIBS" ${ARGN})
  list(REMOVE_DUPLICATES L_MODULES)
  set(whole "LINKER:--whole-archive")
  foreach(dep IN LISTS L_MODULES)
    list(APPEND whole "$<TARGET_FILE:${dep}>")
  endforeach()
  list(APPEND whole "LINKER:--no-whole-archive")
  target_link_options(${target} PRIVATE ${whole})
  target_link_libraries(${target} PRIVATE ${L_MODULES} ${L_LIBS})
endfunction()

function(module_tests name dir)
  cmake_parse_arguments(T "" "" "MODULES;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  link_modules(${name} MODULES ${T_MODULES} LIBS ${T_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE PROJECT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "GAME_ASSETS=${PROJECT_SOURCE_DIR}/assets;GAME_AD_LINKS=${PROJECT_SOURCE_DIR}/tests/scenarios/ads/offline_links.json")
endfunction()

function(module_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;MODULES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES} ${PROJECT_SOURCE_DIR}/bench/support/BenchMain.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  link_modules(${name} MODULES ${B_MODULES} LIBS ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE PROJECT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
