// Runs before the game's main: the page's options (window.tindraOptions, which a page or a
// test sets before the game's script loads), the status object the game reports into
// (window.tindra), and the writable folder kept in the browser's persistent storage:
// IndexedDB through emscripten's IDBFS, read once before main and written back right after
// every change of a file in it.
(function () {
  var folder = '/persistent/';
  var options = Module['tindraOptions'] ||
      (typeof window == 'object' && window['tindraOptions']) || {};
  var status = {frames: 0, reports: 0, fps: 0, persistent: false, firstFrameMs: 0, ended: false};
  Module['tindraOptions'] = options;
  Module['tindraPersistentFolder'] = folder;
  Module['tindraStatus'] = status;
  if (typeof window == 'object') window['tindra'] = status;

  // Opening IndexedDB can hang where storage is switched off; the game starts without it.
  var kOpenTimeoutMs = 4000;
  var dirty = false, queued = false, inFlight = false, failureShown = false;
  status['storageBusy'] = function () { return dirty || queued || inFlight; };
  status['visibleTexts'] = function () {
    return JSON.parse(UTF8ToString(Module['_tindra_visible_texts']()));
  };

  function notKept(why) {
    console.warn('tindra: this browser keeps no storage for the page (' + why +
                 '); progress will not be kept');
  }

  function insideFolder(thing) {
    if (typeof thing == 'string') return thing.indexOf(folder) == 0;
    if (typeof thing == 'number') {  // a file descriptor
      var stream = FS.getStream(thing);
      return !!stream && insideFolder(stream.path);
    }
    if (thing && typeof thing == 'object') {
      if (typeof thing.path == 'string') return insideFolder(thing.path);  // a stream
      if (thing.mount) return thing.mount.mountpoint + '/' == folder;     // a node
    }
    return false;
  }

  function runSync() {
    queued = false;
    if (inFlight || !dirty) return;
    dirty = false;
    inFlight = true;
    FS.syncfs(false, function (error) {
      inFlight = false;
      if (error && !failureShown) {
        failureShown = true;
        console.warn('tindra: the browser refused to store the progress (' + error + ')');
      }
      if (dirty) runSync();
    });
  }

  function scheduleSync() {
    dirty = true;
    if (queued || inFlight) return;
    queued = true;
    // After the running frame: every save of that frame goes out in one transaction.
    Promise.resolve().then(runSync);
  }

  // Every way a file in the folder can change goes through one of these.
  function watchChanges() {
    ['write', 'rename', 'unlink', 'mkdir', 'rmdir', 'truncate', 'ftruncate', 'symlink']
        .forEach(function (name) {
          var original = FS[name];
          FS[name] = function () {
            var result = original.apply(FS, arguments);
            for (var i = 0; i < arguments.length; ++i) {
              if (insideFolder(arguments[i])) {
                scheduleSync();
                break;
              }
            }
            return result;
          };
        });
  }

  function mountFolder() {
    var mountpoint = folder.slice(0, -1);
    FS.mkdirTree(mountpoint);
    // IDBFS aborts the whole runtime when it finds no IndexedDB: look first.
    if (typeof indexedDB == 'undefined' || !indexedDB) {
      notKept('no IndexedDB');
      return;
    }
    FS.mount(IDBFS, {}, mountpoint);
    addRunDependency('tindra-persistent-folder');
    var settled = false;
    function settle(error) {
      if (settled) return;
      settled = true;
      if (error) {
        notKept(error);
      } else {
        status.persistent = true;
        watchChanges();
      }
      removeRunDependency('tindra-persistent-folder');
    }
    var timeout = setTimeout(function () { settle('IndexedDB did not open'); }, kOpenTimeoutMs);
    try {
      FS.syncfs(true, function (error) {
        clearTimeout(timeout);
        settle(error);
      });
    } catch (error) {
      clearTimeout(timeout);
      settle(error);
    }
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    // Settings as environment variables, as the engine reads them on the desktop.
    var settings = options['settings'] || {};
    for (var name in settings) ENV[name] = String(settings[name]);
    mountFolder();
  });
})();
