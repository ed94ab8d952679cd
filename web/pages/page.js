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
    arguments: window.piqArguments || [],
    // Pictures are read from their files' bytes, with the checks the
    // desktop makes: the browser need not decode them while they load.
    noImageDecoding: true,
    preRun: [function () {
      FS.init(function () { return null; }, writer(run.stdout), writer(run.stderr));
      // The program runs where its data is, as scripts/run starts it.
      FS.mkdirTree('/piq/run');
      FS.chdir('/piq/run');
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

  // The canvas starts on a whole pixel of the page: its pixels are then the
  // screen's, and the pointer's position is the pixel under it (the
  // emulation drops the fraction of a position).
  var canvas = document.getElementById('canvas');
  function align() {
    canvas.style.marginLeft = '0px';
    canvas.style.marginTop = '0px';
    var r = canvas.getBoundingClientRect();
    canvas.style.marginLeft = (Math.ceil(r.left) - r.left) + 'px';
    canvas.style.marginTop = (Math.ceil(r.top) - r.top) + 'px';
  }
  align();
  window.addEventListener('resize', align);
  new ResizeObserver(align).observe(document.body);

  // The window close, as the program would see it on the desktop.
  closeButton.addEventListener('click', function () {
    if (Module.piqClose) Module.piqClose();
  });
  againButton.addEventListener('click', function () { location.reload(); });
})();
