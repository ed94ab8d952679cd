// The page around a program built for the browser: the canvas it draws in,
// what it writes on standard output and error (kept byte for byte, shown as
// text), the window close, and a new run once the program has ended.
// Loaded before data.js and the program's own script, which read Module.
(function () {
  var consoleBox = document.getElementById('console');
  var statusBox = document.getElementById('status');
  var closeButton = document.getElementById('close');
  var againButton = document.getElementById('again');
  var decoder = new TextDecoder('utf-8');
  var shown = [];
  var scheduled = false;

  // What the program did, for whoever reads the page (the browser tests).
  var run = window.piqRun = { stdout: [], stderr: [], status: null, aborted: null };

  function show() {
    scheduled = false;
    consoleBox.textContent = decoder.decode(new Uint8Array(shown));
    consoleBox.scrollTop = consoleBox.scrollHeight;
  }
  function writer(bytes) {
    return function (b) {
      if (b === null || b === undefined) return;  // a flush
      b &= 255;
      bytes.push(b);
      shown.push(b);
      if (!scheduled) {
        scheduled = true;
        setTimeout(show, 0);
      }
    };
  }
  function ended(text) {
    show();
    statusBox.textContent = text;
    closeButton.hidden = true;
    againButton.hidden = false;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: [],
    preRun: [function () {
      FS.init(function () { return null; }, writer(run.stdout), writer(run.stderr));
    }],
    onRuntimeInitialized: function () { statusBox.textContent = 'running'; },
    onExit: function (status) {
      run.status = status;
      ended('the program ended (status ' + status + ')');
    },
    onAbort: function (what) {
      run.aborted = String(what);
      ended('the program stopped: ' + what);
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // The window close, as the program would see it on the desktop.
  closeButton.addEventListener('click', function () {
    if (Module.piqClose) Module.piqClose();
  });
  againButton.addEventListener('click', function () { location.reload(); });
})();
