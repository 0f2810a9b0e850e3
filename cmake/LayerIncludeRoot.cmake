# layer_include_root(TARGET FOLDER): whatever links TARGET includes FOLDER's headers as
# "FOLDER/…" and nothing else of the tree. The include root is a folder of the build tree that
# holds one symbolic link, FOLDER → the source folder, so no other layer is reachable through it.
function(layer_include_root target folder)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${folder}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
