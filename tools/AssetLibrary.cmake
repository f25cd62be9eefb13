# zanthrop_asset_library(<target> NAMESPACE <ns> [CONTACT_SHEET <file.png>] ROOTS <DIR=ID_PREFIX[:SUBDIR,...]>...)
#
# A static library embedding every asset compiled from the source roots (folders relative to the
# project root), with the lookup functions of hostkit/EmbeddedAssets.h defined in namespace <ns>.
# Each library gets its own symbol names, so several can be linked into one program.
# Editing a source reruns the compiler, which rebuilds only the outputs whose sources changed.
# With CONTACT_SHEET the build also draws every picture of the roots on that PNG (and <name>-2.png,
# ... when it takes more than one page), remade when a source changes.
function(zanthrop_asset_library target)
  cmake_parse_arguments(A "" "NAMESPACE;CONTACT_SHEET" "ROOTS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(sources)
  set(root_args)
  set(root_dirs)
  foreach(entry IN LISTS A_ROOTS)
    string(REGEX REPLACE "=.*" "" dir "${entry}")
    # Only the listed subfolders of a root belong to the library.
    if(entry MATCHES ":(.*)$")
      string(REPLACE "," ";" subdirs "${CMAKE_MATCH_1}")
      foreach(sub IN LISTS subdirs)
        if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/${sub})
          list(APPEND root_dirs ${dir}/${sub})
        endif()
      endforeach()
    else()
      list(APPEND root_dirs ${dir})
    endif()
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
  if(A_CONTACT_SHEET)
    add_custom_command(
      OUTPUT ${A_CONTACT_SHEET}
      COMMAND assetc --contact-sheet ${A_CONTACT_SHEET} ${root_dirs}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} # labels relative to the project
      DEPENDS assetc ${sources}
      COMMENT "Drawing the contact sheet of ${target}"
      VERBATIM)
    add_custom_target(${target}_contact_sheet DEPENDS ${A_CONTACT_SHEET})
    add_dependencies(${target} ${target}_contact_sheet)
  endif()
endfunction()
