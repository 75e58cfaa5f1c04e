# The browser build's programs. `lanekeep` is the command-line program for node (it reads and
# writes the real file system, so its records can be compared with the native build's).
target_link_options(lanekeep PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node-env.js")
set_property(TARGET lanekeep APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/node-env.js)

# The page: index.html, index.js, index.wasm and index.data (the content and the font) in
# build/web/. The window loop runs as the page's frame callback; sound starts with the first
# tap (the browser's rule); the data folder lives in IndexedDB (web/page.js).
set(LANEKEEP_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The font the page ships (scripts/web passes one cut down to the game's characters)")
add_executable(lanekeep_page ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(lanekeep_page PRIVATE lk_app)
set_target_properties(lanekeep_page PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(lanekeep_page PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -lGL -lidbfs.js
    -sMINIFY_HTML=0 -sINITIAL_MEMORY=67108864
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/page.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${LANEKEEP_WEB_FONT}@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
set_property(TARGET lanekeep_page APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/shell.html
    ${PROJECT_SOURCE_DIR}/web/page.js ${PROJECT_SOURCE_DIR}/web/library-funcs.json ${LANEKEEP_WEB_FONT})
