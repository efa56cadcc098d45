# Packs a theme from its sources: SOURCE holds descriptor.xml, layout.xhtml (the page frame with
# the marker @BODY@), pages/<template>.body, related/, preview/*.svg and logo.svg. The templates
# are the frame with each body in place; the drawings are rasterised by RSVG; COLORBOX becomes
# related/js/colorbox.js. The package OUT is zipped from the STAGE folder.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/templates ${STAGE}/preview)
file(COPY ${SOURCE}/descriptor.xml ${SOURCE}/related DESTINATION ${STAGE})
file(COPY ${COLORBOX} DESTINATION ${STAGE}/related/js)
get_filename_component(colorbox_name ${COLORBOX} NAME)
file(RENAME ${STAGE}/related/js/${colorbox_name} ${STAGE}/related/js/colorbox.js)

file(READ ${SOURCE}/layout.xhtml layout)
file(GLOB bodies ${SOURCE}/pages/*.body)
foreach(body_file ${bodies})
  get_filename_component(name ${body_file} NAME_WE)
  file(READ ${body_file} body)
  string(REPLACE "@BODY@" "${body}" page "${layout}")
  file(WRITE ${STAGE}/templates/${name}.xhtml "${page}")
endforeach()

function(rasterise svg png width height)
  execute_process(COMMAND ${RSVG} -w ${width} -h ${height} -o ${png} ${svg} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Could not rasterise ${svg}")
  endif()
endfunction()
rasterise(${SOURCE}/logo.svg ${STAGE}/related/logo.png 128 128)
file(GLOB previews ${SOURCE}/preview/*.svg)
foreach(svg ${previews})
  get_filename_component(name ${svg} NAME_WE)
  rasterise(${svg} ${STAGE}/preview/${name}.png 320 200)
endforeach()

get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
include(${CMAKE_CURRENT_LIST_DIR}/MakeArchive.cmake)
