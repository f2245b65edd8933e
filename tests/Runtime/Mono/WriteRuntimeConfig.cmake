# Writes the runtime's library map for a Data folder: the system's map with
# $mono_libdir spelled out, since the runtime derives that folder from the
# Managed folder it is started with.
#   cmake -DSOURCE=<config> -DDESTINATION=<config> -DLIBDIR=<folder> -P WriteRuntimeConfig.cmake
file(READ "${SOURCE}" text)
string(REPLACE "$mono_libdir" "${LIBDIR}" text "${text}")
file(WRITE "${DESTINATION}" "${text}")
