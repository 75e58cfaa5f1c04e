# The browser build's programs. `lanekeep` is the command-line program for node (it reads and
# writes the real file system, so its records can be compared with the native build's).
target_link_options(lanekeep PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node-env.js")
set_property(TARGET lanekeep APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/node-env.js)
