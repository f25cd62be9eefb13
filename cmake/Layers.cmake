# zanthrop_layer(<name> [DEPS ...] [PRIVATE_DEPS ...])
# One static library per layer, made of every .cpp under the layer's folder.
# Headers are included by their path from the repository root ("pxl/math/PxPoint.h").
function(zanthrop_layer name)
  cmake_parse_arguments(L "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  zanthrop_precompile(${name})
endfunction()

# Precompiles the headers nearly every file includes (the standard library and the dynamic value
# type): most of the compile time goes to parsing them. A precompiled header is over 100 MB, so one
# serves every library ("zanthrop_pch_libs") and one every test program ("zanthrop_pch_tests", which
# adds GoogleTest); each target reuses it instead of making its own.
set(ZANTHROP_PCH_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <string> <string_view> <vector>
    <nlohmann/json.hpp>)

# zanthrop_pch_holder(<name> [headers...] [LIBS ...]): the target that owns one shared header.
function(zanthrop_pch_holder name)
  cmake_parse_arguments(H "" "" "LIBS" ${ARGN})
  if(ZANTHROP_PCH AND NOT TARGET ${name})
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json ${H_LIBS})
    target_precompile_headers(${name} PRIVATE ${ZANTHROP_PCH_HEADERS} ${H_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# zanthrop_precompile(<target> [holder]): the target reuses the holder's header (default: the libraries').
function(zanthrop_precompile target)
  if(ZANTHROP_PCH)
    set(holder zanthrop_pch_libs)
    if(ARGC GREATER 1)
      set(holder ${ARGV1})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()

zanthrop_pch_holder(zanthrop_pch_libs)

# zanthrop_member_names(<target> <namespace>): generates <namespace>::declareMemberNames() and
# <namespace>::declareFields() from the headers under the current folder and the template instances
# its RegisterClasses.cpp lists (tools/membernames): the member-name lists and public fields of the
# layer's run-time classes. Compiled into the target. "-" as namespace puts them in the root namespace.
function(zanthrop_member_names target namespace)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(SORT headers)
  set(registrations ${CMAKE_CURRENT_SOURCE_DIR}/RegisterClasses.cpp)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/MemberNames.cpp)
  add_custom_command(OUTPUT ${output}
                     COMMAND membernames ${output} ${namespace} ${PROJECT_SOURCE_DIR} ${headers}
                             ${registrations}
                     DEPENDS membernames ${headers} ${registrations}
                     COMMENT "Listing the member names of ${target}'s classes" VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
