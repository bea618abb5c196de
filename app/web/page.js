// The page's script, run before dunmoor.js. package_site.mjs fills in the hashed names of the files
// dunmoor.js loads. Everything inline lives here, so that the Content-Security-Policy allows no inline script.
(function () {
  'use strict';
  var files = {{files}};
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');

  // Also called by the game (main.cpp); an empty text hides the line, and the loading ring with it.
  window['dunmoorShowMessage'] = function (text) {
    message.classList.remove('loading');
    message.textContent = text;
  };

  // A note that does not stop the game (pre.js: this browser mode cannot keep progress), shown for a while.
  var notice = document.getElementById('notice');
  window['dunmoorShowNotice'] = function (text) {
    notice.textContent = text;
  };
  notice.addEventListener('animationend', function () { notice.textContent = ''; });

  window['Module'] = {
    'canvas': canvas,
    'locateFile': function (name, prefix) { return prefix + (files[name] || name); },
    'print': function (text) { console.log(text); },
    'printErr': function (text) { console.warn(text); },
    'onAbort': function (what) { window['dunmoorShowMessage']('Dunmoor stopped: ' + what); },
  };

  // The game's state as dunmoor-tool play prints it (phase, level, coins, board, buttons, the test ad on
  // screen, messages), for the browser tests and for anyone curious in the console; null before the game runs.
  window['dunmoorState'] = function () {
    var module = window['Module'];
    if (!module || !module['ccall']) return null;
    var status = JSON.parse(module['ccall']('dunmoor_status', 'string'));
    return status['game'] || null;
  };

  // touch-action and overscroll-behavior (page.css) stop scrolling, zooming and pull-to-refresh where they are
  // honoured; a moving touch that the page does not take stops the rest (older browsers, and the edge swipes
  // of the browser's own navigation). Listeners must not be passive to prevent anything.
  var keep = function (event) { event.preventDefault(); };
  document.addEventListener('touchmove', keep, { passive: false });
  document.addEventListener('gesturestart', keep, { passive: false });  // Safari's pinch
  document.addEventListener('dblclick', keep, { passive: false });
  document.addEventListener('selectstart', keep);
  document.addEventListener('contextmenu', keep);

  // The service worker keeps every file of this version for offline play; a worker from a new build takes
  // over when it has cached its files, and the page it controls loads the new version the next time.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.warn('dunmoor: no offline play, the service worker did not register: ' + err);
      });
    });
  }
})();
