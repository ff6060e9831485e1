// The page's side of the browser build, run before the game's runtime starts (the build links
// it in front of zumbrel.js). It sizes the portrait canvas at the device's pixel ratio, shows
// the loading bar, keeps the save folder in IndexedDB (copied after every write the game
// makes), turns the browser's back into the game's back key, tells the game about the first
// touch (browsers allow sound only after one) and offers the driver to the page's scripts as
// window.zumbrel.
(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar div');
  var statusLine = document.getElementById('status');
  var message = document.getElementById('message');

  function say(text, fatal) {
    if (!message) return;
    message.textContent = text;
    message.className = fatal ? 'message fatal' : 'message';
    message.style.display = 'block';
    if (!fatal) setTimeout(function () { message.style.display = 'none'; }, 8000);
  }

  // The CSS size of the canvas: the whole screen on a phone, a 9:16 column on a wide one.
  function layout() {
    var w = window.innerWidth, h = window.innerHeight;
    if (w > h * 0.75) w = Math.round(h * 9 / 16);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    return [w, h];
  }
  layout();

  Module.canvas = canvas;
  Module.zumbrel = {storage: 'pending', started: false, startedAt: 0, errors: []};

  Module.setStatus = function (text) {
    if (!text) return;
    var m = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
    if (m) {
      var part = parseInt(m[1], 10) / parseInt(m[3], 10);
      bar.style.width = Math.round(20 + 75 * part) + '%';
      statusLine.textContent = 'Loading… ' + Math.round(100 * part) + '%';
    }
  };
  Module.monitorRunDependencies = function (left) {
    if (left === 0) { bar.style.width = '100%'; statusLine.textContent = 'Starting…'; }
  };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
  Module.onAbort = function (what) {
    Module.zumbrel.errors.push(String(what));
    say('Zumbrel stopped: ' + what + '. Reload the page to play again.', true);
  };
  window.addEventListener('error', function (e) { Module.zumbrel.errors.push(String(e.message)); });

  // The game reaches its menu: the loading cover goes.
  Module.zumbrelStarted = function () {
    Module.zumbrel.started = true;
    Module.zumbrel.startedAt = performance.now();  // milliseconds since navigation began
    loading.style.display = 'none';
  };
  Module.zumbrelFail = function (what, detail) {
    say('Zumbrel cannot start here: the browser gives no ' + what + ' (' + detail + ').', true);
    loading.style.display = 'none';
  };

  // --- the save folder in IndexedDB ---
  // One copy at a time; writes during a copy ask for one more after it. `writes` counts the
  // game's writes, `savedWrites` how many of them the last finished copy holds: when the two
  // are equal, everything the game wrote is in IndexedDB.
  var syncing = false, again = false;
  Module.zumbrel.writes = 0;
  Module.zumbrel.savedWrites = 0;
  function copyToIndexedDB() {
    if (syncing) { again = true; return; }
    syncing = true;
    var upTo = Module.zumbrel.writes;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('save: copy to IndexedDB failed: ' + err);
      else Module.zumbrel.savedWrites = Math.max(Module.zumbrel.savedWrites, upTo);
      if (again) { again = false; copyToIndexedDB(); }
    });
  }
  Module.zumbrelPersist = function () {
    Module.zumbrel.writes++;
    if (Module.zumbrel.storage === 'ok') copyToIndexedDB();
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    var idb = false;
    try { idb = typeof indexedDB !== 'undefined' && indexedDB !== null; } catch (e) { idb = false; }
    if (!idb) {
      Module.zumbrel.storage = 'unavailable';
      say('This browser keeps no saved data here (private mode or storage turned off): your progress lasts only until the page closes.');
      return;
    }
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('zumbrel-save');
    FS.syncfs(true, function (err) {
      if (err) {
        Module.zumbrel.storage = 'unavailable';
        say('Saved data cannot be read in this browser (' + err + '): your progress lasts only until the page closes.');
      } else {
        Module.zumbrel.storage = 'ok';
      }
      removeRunDependency('zumbrel-save');
    });
  });
  // Leaving the page: one last copy (the game's writes were copied as they happened).
  document.addEventListener('visibilitychange', function () {
    game('zumbrel_web_visible', document.visibilityState === 'visible' ? 1 : 0);
    if (document.visibilityState === 'hidden' && Module.zumbrel.storage === 'ok') copyToIndexedDB();
  });
  window.addEventListener('pagehide', function () { if (Module.zumbrel.storage === 'ok') copyToIndexedDB(); });

  // --- share ---
  // 1: the browser's share sheet opened; 2: the text went to the clipboard (and the store link
  // in it opened in a new tab); 3: only the link opened; 0: nothing could be done.
  Module.zumbrelShare = function (text) {
    try {
      if (navigator.share) {
        navigator.share({text: text}).catch(function (e) { console.log('share: ' + e); });
        return 1;
      }
    } catch (e) {}
    var copied = 0;
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function () {});
        copied = 2;
      }
    } catch (e) {}
    var links = text.match(/https?:\/\/\S+/g);
    if (links) window.open(links[links.length - 1], '_blank', 'noopener');
    return copied || (links ? 3 : 0);
  };

  // The game's exported functions, once its runtime is up (events may come before).
  function game(name) {
    var f = Module['_' + name];
    if (!Module.calledRun || !f) return;
    return f.apply(null, Array.prototype.slice.call(arguments, 1));
  }

  // --- touch, sound, back, size ---
  function gesture() { game('zumbrel_web_user_gesture'); }
  ['touchstart', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, gesture, {capture: true, passive: true});
  });
  // No page scroll, pinch or double-tap zoom while playing.
  ['touchmove', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, {passive: false});
  });
  history.replaceState({zumbrel: 'base'}, '');
  history.pushState({zumbrel: 'game'}, '');
  window.addEventListener('popstate', function () {
    game('zumbrel_web_back');
    history.pushState({zumbrel: 'game'}, '');
  });
  window.addEventListener('resize', function () {
    var size = layout();
    game('zumbrel_web_resize', size[0], size[1]);
  });

  // --- the driver for the page's scripts ---
  function turn() { return new Promise(function (resolve) { setTimeout(resolve, 0); }); }
  function pause(ms) { return new Promise(function (resolve) { setTimeout(resolve, ms); }); }
  var running = false;
  window.zumbrel = {
    // The game in play, as the driver's `state` reports it.
    state: function () {
      if (!Module._zumbrel_web_state) return null;
      return JSON.parse(UTF8ToString(Module._zumbrel_web_state()));
    },
    started: function () { return Module.zumbrel.started; },
    info: function () { return Module.zumbrel; },
    // Runs a driver script (lines as for zumbrel --headless --script) on a fresh headless game
    // with its own data folder, one line per turn of the browser's event loop so replies from
    // the network come in; resolves to the JSON reply lines, one per line. options: dataDir
    // (the same name reuses the folder: a second launch), seed (1), maxSeconds (120),
    // settings (a settings object, as the desktop's --settings file holds).
    run: async function (script, options) {
      options = options || {};
      if (running) throw new Error('a script is already running');
      running = true;
      var out = [];
      try {
        var settingsFile = '';
        if (options.settings) {
          settingsFile = '/tmp/run-settings.json';
          FS.writeFile(settingsFile, JSON.stringify(options.settings));
        }
        Module.ccall('zumbrel_web_run_begin', 'number', ['string', 'number', 'number', 'string'],
                     [options.dataDir || '', options.seed || 1, options.maxSeconds || 120, settingsFile]);
        var lines = String(script).split('\n');
        for (var i = 0; i < lines.length; i++) {
          await turn();
          if (/^\s*net\s+wait\s*$/.test(lines[i])) {
            // As the desktop's `net wait`: let the requests finish, deliver them with a frame,
            // again while those replies sent more; 12 s of real time at most.
            var until = performance.now() + 12000;
            for (;;) {
              while (Module._zumbrel_web_run_in_flight() > 0 && performance.now() < until) await pause(5);
              if (Module._zumbrel_web_run_in_flight() > 0) break;
              if (Module._zumbrel_web_run_step_network() === 0) break;
            }
          }
          var reply = Module.ccall('zumbrel_web_run_line', 'string', ['string'], [lines[i]]);
          if (reply === 'end') break;
          if (reply) out.push(reply);
        }
      } finally {
        window.zumbrel.status = Module._zumbrel_web_run_end();
        running = false;
      }
      return out.join('\n') + (out.length ? '\n' : '');
    },
  };
  window.addEventListener('load', function () { layout(); });
})();
