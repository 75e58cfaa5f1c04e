// The page's side of the game: the data folder on IndexedDB, the content and language, and
// the sync of every stored write. Runs before the program starts.
Module['arguments'] = ['--data-dir', '/data'];
// ?seed=N repeats the maps of a run, as --seed does on the desktop (the tests use it).
(function () {
  var seed = /[?&]seed=(\d+)/.exec(location.search);
  if (seed) Module['arguments'].push('--seed', seed[1]);
})();
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['LANEKEEP_CONTENT_DIR'] = '/content';
  // The browser's language is the player's locale; a language chosen in the game's settings
  // still wins, as on the desktop.
  var language = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  ENV['LANG'] = (language.toLowerCase().indexOf('zh') === 0 ? 'zh_CN' : 'en_US') + '.UTF-8';

  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('lanekeep-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('lanekeep: the saved game cannot be read from the browser: ' + error);
    removeRunDependency('lanekeep-data');
  });

  // Every write, rename or removal in the data folder is copied to IndexedDB once the current
  // frame is done; a sync asked for while one runs follows it.
  var syncing = false;
  var wanted = false;
  function sync() {
    if (syncing) { wanted = true; return; }
    syncing = true;
    wanted = false;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('lanekeep: the game cannot be saved in the browser: ' + error);
      Module['lanekeepSyncs'] = (Module['lanekeepSyncs'] || 0) + 1;
      if (wanted) sync();
    });
  }
  var scheduled = false;
  function soon() {
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () { scheduled = false; sync(); }, 0);
  }
  function inData(path) { return typeof path === 'string' && path.indexOf('/data/') === 0; }
  var write = FS.write;
  FS.write = function (stream) {
    var written = write.apply(FS, arguments);
    if (stream && inData(stream.path)) soon();
    return written;
  };
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename.apply(FS, arguments);
    if (inData(from) || inData(to)) soon();
  };
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    unlink.apply(FS, arguments);
    if (inData(path)) soon();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') sync();
  });
  window.addEventListener('pagehide', sync);
  Module['lanekeepSync'] = sync;

  // Sound may start only with a gesture. SDL resumes its audio on touchstart, which a phone's
  // browser does not count as one (the end of a tap is), so the end of every tap asks again.
  function resumeSound() {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (name) {
    document.addEventListener(name, resumeSound, true);
  });
});
