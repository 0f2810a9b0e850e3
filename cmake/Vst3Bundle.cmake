# vst3_bundle(TARGET NAME name [OUTPUT_DIRECTORY dir] RESOURCES files...)
# Lays a MODULE target out as NAME.vst3/Contents/x86_64-linux/NAME.so with its resources beside it.
# Symbols are hidden and a version script keeps the export table to the three entry points.
set(VST3_BUNDLE_EXPORTS "${CMAKE_CURRENT_LIST_DIR}/vst3bundle.map")

function(vst3_bundle target)
  cmake_parse_arguments(ARG "" "NAME;OUTPUT_DIRECTORY" "RESOURCES" ${ARGN})
  if(NOT ARG_NAME)
    set(ARG_NAME ${target})
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
  set(contents "${ARG_OUTPUT_DIRECTORY}/${ARG_NAME}.vst3/Contents")
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${ARG_NAME}
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY "${contents}/x86_64-linux"
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The entry points live in the SDK archive; make the linker keep them.
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,-u,ModuleEntry -Wl,-u,ModuleExit
    -Wl,--version-script=${VST3_BUNDLE_EXPORTS})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VST3_BUNDLE_EXPORTS})
  set(copied)
  foreach(res IN LISTS ARG_RESOURCES)
    get_filename_component(name ${res} NAME)
    add_custom_command(OUTPUT "${contents}/Resources/${name}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${res} "${contents}/Resources/${name}"
      DEPENDS ${res} VERBATIM)
    list(APPEND copied "${contents}/Resources/${name}")
  endforeach()
  add_custom_target(${target}_resources ALL DEPENDS ${copied})
  add_dependencies(${target} ${target}_resources)
  set_property(TARGET ${target} PROPERTY VST3_BUNDLE_DIR "${ARG_OUTPUT_DIRECTORY}/${ARG_NAME}.vst3")
endfunction()
