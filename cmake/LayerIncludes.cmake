# The layer rule, kept by the compiler. Every include names a path from the source root
# ("engine/core/Engine.h"), but no library exports the source root: each exports an include folder
# of its own in the build tree that holds links to its own source folders and nothing else. A target
# sees its own folders and those of the libraries it links, which are the layers below it, so an
# include that runs upwards names a file that none of its include folders has, and does not build.
function(mindlab_layer_includes target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
