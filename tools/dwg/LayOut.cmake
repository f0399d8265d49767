# Copies the DWG converter from SOURCE to DEST (see CMakeLists.txt).
file(MAKE_DIRECTORY ${DEST})
file(COPY ${SOURCE}/dwg2dxf.mjs ${SOURCE}/package.json DESTINATION ${DEST})
if(EXISTS ${SOURCE}/node_modules/@mlightcad/libredwg-web/package.json)
  file(COPY ${SOURCE}/node_modules/@mlightcad DESTINATION ${DEST}/node_modules)
endif()
