# Puts the sample drawings and their pictures beside the page, where
# index.html?open=NAME.KVN fetches a drawing, and writes gallery.json, the
# list the page's gallery shows, from the names of the samples found.
# usage: cmake -DSAMPLES=folder -DPICTURES=folder -DPAGE=folder -P gallery.cmake
file(GLOB drawings RELATIVE ${SAMPLES} ${SAMPLES}/*.KVN)
list(SORT drawings)
set(entries "")
foreach(drawing IN LISTS drawings)
  get_filename_component(name ${drawing} NAME_WE)
  if(NOT EXISTS ${PICTURES}/${name}.png)
    message(FATAL_ERROR "${drawing} has no picture in ${PICTURES}")
  endif()
  file(COPY ${SAMPLES}/${drawing} ${PICTURES}/${name}.png DESTINATION ${PAGE})
  list(APPEND entries "  {\"drawing\": \"${drawing}\", \"picture\": \"${name}.png\"}")
endforeach()
list(JOIN entries ",\n" entries)
file(WRITE ${PAGE}/gallery.json "[\n${entries}\n]\n")
