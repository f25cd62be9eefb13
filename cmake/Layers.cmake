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

# Precompiles the headers nearly every file of a target includes (the standard library and the
# dynamic value type), plus any given: most of the compile time goes to parsing them.
function(zanthrop_precompile target)
  if(ZANTHROP_PCH)
    target_precompile_headers(${target} PRIVATE
      <algorithm> <cstdint> <functional> <map> <memory> <string> <string_view> <vector>
      <nlohmann/json.hpp> ${ARGN})
  endif()
endfunction()
