# Makes DESTINATION a folder whose entries are links to every entry of the
# SOURCE folder: a Data folder of the sample's files that a test can add its
# own files to.
file(MAKE_DIRECTORY "${DESTINATION}")
file(GLOB entries RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(entry IN LISTS entries)
  file(CREATE_LINK "${SOURCE}/${entry}" "${DESTINATION}/${entry}" SYMBOLIC)
endforeach()
