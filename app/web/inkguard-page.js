// The page around the game: checks for WebGL 2, turns the link's query into the game's flags, shows a
// loading bar, keeps the data folder (/data) in the browser's IndexedDB and writes it through after each
// save, and says when storage is refused or full. window.inkguardPage holds what the browser test reads.
'use strict';

const page = (window.inkguardPage = {
  started: performance.now(),
  firstFrameMs: null,  // from navigation start to the end of the game's first frame
  frames: 0,
  busyMs: 0,           // time spent inside the game's frame callbacks (its CPU work and GL calls)
  storage: 'loading',  // 'kept', 'refused' (private mode) or 'failing' (full)
  syncs: 0,            // write-throughs finished
  writing: false,      // a write-through is under way or due
  ended: null,         // the game's exit status once it ended
  errors: [],
});

function show(id, on) { document.getElementById(id).style.display = on ? 'flex' : 'none'; }

function say(text) {
  document.querySelector('#message p').textContent = text;
  show('loading', false);
  show('message', true);
}

let bannerShown = false;
function banner(text) {
  console.warn(text);
  if (bannerShown) return;
  bannerShown = true;
  const element = document.getElementById('banner');
  element.textContent = text;
  element.style.display = 'block';
}

// ?autoplay&levels=3&seed=2 becomes --autoplay --levels=3 --seed=2.
function flagsFromQuery(query) {
  const flags = [];
  for (const [name, value] of new URLSearchParams(query)) flags.push(value === '' ? `--${name}` : `--${name}=${value}`);
  return flags;
}

function hasWebGl2() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (e) {
    return false;
  }
}

// The game's frames are the page's animation frames: count them, and time the first.
function watchFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      const start = performance.now();
      callback(time);
      page.busyMs += performance.now() - start;
      page.frames += 1;
      if (page.firstFrameMs === null) page.firstFrameMs = performance.now();
    });
}

let syncing = false;
let syncAgain = false;
// Copies the data folder to IndexedDB; saves that come meanwhile are taken by one more copy after it.
function writeThrough() {
  if (page.storage === 'refused') return;
  page.writing = true;
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, (error) => {
    syncing = false;
    page.writing = syncAgain;
    page.syncs += 1;
    if (error) {
      page.storage = 'failing';
      banner('Progress could not be saved in this browser (its storage is full or blocked): play goes on, but it may not be kept.');
    }
    if (syncAgain) {
      syncAgain = false;
      writeThrough();
    }
  });
}

// Whether this browser gives the page an IndexedDB at all (a private window may not).
function probeStorage(done) {
  try {
    const request = indexedDB.open('inkguard-probe');
    request.onsuccess = () => {
      request.result.close();
      done(true);
    };
    request.onerror = () => done(false);
  } catch (error) {
    done(false);
  }
}

function storageRefused() {
  page.storage = 'refused';
  banner('This browser keeps nothing for this page (a private window?): your progress will not be kept.');
}

// The publisher's remote settings, served beside the page, stand where the desktop game reads them.
function fetchRemoteConfig(done) {
  fetch('remote-config.json', { cache: 'no-cache' })
    .then((response) => (response.ok ? response.text() : null))
    .catch(() => null)
    .then((text) => {
      if (text !== null) FS.writeFile('/data/remote-config.json', text);
      done();
    });
}

function mountDataFolder() {
  FS.mkdir('/data');
  Module.addRunDependency('data-folder');
  const ready = () => fetchRemoteConfig(() => Module.removeRunDependency('data-folder'));
  probeStorage((available) => {
    if (!available) {
      storageRefused();
      ready();
      return;
    }
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, (error) => {
      if (error) storageRefused();
      else page.storage = 'kept';
      ready();
    });
  });
}

function start() {
  if (!hasWebGl2()) {
    say('Inkguard needs WebGL 2, which this browser does not offer. Try a current Chrome, Firefox or Safari.');
    return;
  }
  const flags = flagsFromQuery(location.search);
  const bar = document.querySelector('#bar div');
  const status = document.getElementById('status');
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: flags,
    print: (line) => console.log(line),
    printErr: (line) => {
      console.log(line);
      page.errors.push(line);
    },
    preRun: [mountDataFolder],
    // Emscripten reports the download of the game's files as "... (done/total)".
    setStatus: (text) => {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (parts) bar.style.width = `${(100 * parts[1]) / parts[2]}%`;
      if (text) status.textContent = text.replace(/\s*\(.*\)/, '…');
    },
    onRuntimeInitialized: () => {
      bar.style.width = '100%';
      show('loading', false);
    },
    inkguardSaved: writeThrough,
    inkguardEnded: (code) => {
      page.ended = code;
      console.log(`The game ended with status ${code}`);
      // A link whose flags the game refused: say which, as the game did.
      if (code === 2 && page.errors.length) say(`This link's settings are not valid: ${page.errors[0]}`);
      else if (code !== 0) say(`The game stopped: ${page.errors[0] || 'status ' + code}`);
    },
    onAbort: (what) => say(`The game stopped: ${what}`),
  };
  window.addEventListener('contextmenu', (event) => event.preventDefault());
  watchFrames();
  const script = document.createElement('script');
  script.src = 'inkguard.js';
  script.onerror = () => say('The game could not be downloaded. Check the connection and reload.');
  document.body.appendChild(script);
}

start();
