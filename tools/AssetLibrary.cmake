# zanthrop_asset_library(<target> NAMESPACE <ns> ROOTS <DIR=ID_PREFIX[:SUBDIR,...]>...)
#
# A static library embedding every asset compiled from the source roots (folders relative to the
# project root), with the lookup functions of hostkit/EmbeddedAssets.h defined in namespace <ns>.
# Each library gets its own symbol names, so several can be linked into one program.
# Editing a source reruns the compiler, which rebuilds only the outputs whose sources changed.
function(zanthrop_asset_library target)
  cmake_parse_arguments(A "" "NAMESPACE" "ROOTS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(sources)
  set(root_args)
  foreach(entry IN LISTS A_ROOTS)
    string(REGEX REPLACE "=.*" "" dir "${entry}")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*)
    list(APPEND sources ${files})
    list(APPEND root_args --root ${entry})
  endforeach()
  add_custom_command(
    OUTPUT ${out}/${target}.S ${out}/${target}.cpp
    BYPRODUCTS ${out}/manifest.json
    COMMAND assetc build --out ${out} --source-dir ${PROJECT_SOURCE_DIR} --name ${target}
            --namespace ${A_NAMESPACE} --symbol-prefix ${target} ${root_args}
    DEPENDS assetc ${sources}
    COMMENT "Compiling the assets of ${target}"
    VERBATIM)
  add_library(${target} STATIC ${out}/${target}.S ${out}/${target}.cpp)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
