// Under node the program reads the real environment (LANEKEEP_CONTENT_DIR, XDG_DATA_HOME, HOME,
// LANG), as the native program does; emscripten otherwise gives it a made-up one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
