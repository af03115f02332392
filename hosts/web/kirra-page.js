// The page's side of the web host (WebHost.cpp): the canvas, the input that
// waits for the program's next poll, the program's waits, the tone and the
// end. It runs before the program starts. The page gives a canvas with the
// id "screen" and a line with the id "end" for what the program writes; its
// address may carry a script, as the text itself (?script=...) or as the
// address of a file (?script-file=...).
Module.kirraPage = (function () {
  'use strict';
  const width = 640;
  const height = 480;
  const canvas = document.getElementById('screen');
  const endLine = document.getElementById('end');
  const context = canvas.getContext('2d', { alpha: false });

  // The kinds of item the host takes, as WebHost.cpp numbers them.
  const moveItem = 1, buttonItem = 2, keyItem = 3, modifiersItem = 4;
  // The modifier word of a key item.
  const leftShiftBit = 1, rightShiftBit = 2, ctrlBit = 4, altBit = 8, capsBit = 16, numBit = 32;

  let palette = null;     // 16 colours, r g b each
  let state = 'starting'; // then 'running', then 'ended'
  let exitCode = null;
  const queue = [];
  let wake = null;        // ends the wait under way, if input may end it
  let waitingForInput = false;
  let leftShift = false;
  let rightShift = false;
  let audio = null;
  let oscillator = null;

  function showLine(text) {
    endLine.textContent = endLine.textContent ? endLine.textContent + '\n' + text : text;
  }

  // The largest whole number of device pixels per screen pixel that fits the
  // page, so that every pixel stays a sharp square.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const others = document.body.getBoundingClientRect().height - canvas.getBoundingClientRect().height;
    const roomX = document.documentElement.clientWidth * ratio;
    const roomY = Math.max(0, window.innerHeight - others) * ratio;
    const scale = Math.max(1, Math.floor(Math.min(roomX / width, roomY / height)));
    canvas.style.width = (width * scale / ratio) + 'px';
    canvas.style.height = (height * scale / ratio) + 'px';
  }

  function push(item) {
    if (state !== 'running') return;
    const last = queue[queue.length - 1];
    // Only where the pointer ended up matters to the driver.
    if (item.kind === moveItem && last && last.kind === moveItem) queue[queue.length - 1] = item;
    else queue.push(item);
    if (wake) wake();
  }

  // Outside the canvas the pointer lies off the screen, for the driver to
  // clamp.
  function pointerItem(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * width / box.width);
    const y = Math.floor((event.clientY - box.top) * height / box.height);
    return { kind: moveItem, numbers: [x, y, 0] };
  }

  function modifierBits(event) {
    if (!event.shiftKey) {
      leftShift = false;
      rightShift = false;
    } else if (!leftShift && !rightShift) {
      // Shift went down while the page did not have the keys.
      leftShift = true;
    }
    let bits = 0;
    if (leftShift) bits |= leftShiftBit;
    if (rightShift) bits |= rightShiftBit;
    if (event.ctrlKey) bits |= ctrlBit;
    if (event.altKey) bits |= altBit;
    if (event.getModifierState && event.getModifierState('CapsLock')) bits |= capsBit;
    if (event.getModifierState && event.getModifierState('NumLock')) bits |= numBit;
    return bits;
  }

  // The browser lets a page make sound only after the user has done
  // something in it.
  function wakeAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) audio = new Context();
    if (audio.state === 'suspended') audio.resume();
  }

  function onKey(event, down) {
    if (state !== 'running') return;
    wakeAudio();
    if (event.code === 'ShiftLeft') leftShift = down;
    if (event.code === 'ShiftRight') rightShift = down;
    const bits = modifierBits(event);
    // Every key belongs to the PC while the program runs: F3 is its
    // system menu, not the browser's search.
    event.preventDefault();
    push({ kind: keyItem, numbers: [down ? 1 : 0, bits, 0], code: event.code, key: event.key });
  }

  function onButton(event, down) {
    if (state !== 'running' || (event.button !== 0 && event.button !== 2)) return;
    if (down) wakeAudio();
    event.preventDefault();
    push(pointerItem(event));
    push({ kind: buttonItem, numbers: [event.button === 0 ? 0 : 1, down ? 1 : 0, 0] });
  }

  canvas.addEventListener('mousedown', (event) => { canvas.focus(); onButton(event, true); });
  // A drag that leaves the canvas goes on, and ends wherever the button is
  // let go.
  window.addEventListener('mouseup', (event) => onButton(event, false));
  // As in a window, the pointer is the program's while it is over the
  // canvas, or while a button pressed there is held.
  window.addEventListener('mousemove', (event) => {
    if (state === 'running' && (event.target === canvas || event.buttons !== 0)) push(pointerItem(event));
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('keydown', (event) => onKey(event, true));
  window.addEventListener('keyup', (event) => onKey(event, false));
  // Keys let go while another window had them must not stay held.
  window.addEventListener('blur', () => {
    leftShift = false;
    rightShift = false;
    push({ kind: modifiersItem, numbers: [0, 0, 0] });
  });
  window.addEventListener('resize', fit);
  // The program's end unwinds the program with this, from whichever wait it
  // was resumed from; it is the end, not an error.
  const isExit = (thrown) => thrown && thrown.name === 'ExitStatus';
  window.addEventListener('error', (event) => { if (isExit(event.error)) event.preventDefault(); });
  window.addEventListener('unhandledrejection', (event) => { if (isExit(event.reason)) event.preventDefault(); });

  const page = {
    start(rgb) {
      palette = rgb;
      state = 'running';
      fit();
    },

    // The program changed what the colour numbers show; the host then
    // presents the whole screen again.
    recolour(rgb) {
      palette = rgb;
    },

    present(heap, pixels, x1, y1, x2, y2) {
      const w = x2 - x1 + 1;
      const h = y2 - y1 + 1;
      const picture = context.createImageData(w, h);
      const out = picture.data;
      let o = 0;
      for (let y = y1; y <= y2; ++y) {
        let i = pixels + y * width + x1;
        for (let x = 0; x < w; ++x, ++i, o += 4) {
          const c = (heap[i] & 15) * 3;
          out[o] = palette[c];
          out[o + 1] = palette[c + 1];
          out[o + 2] = palette[c + 2];
          out[o + 3] = 255;
        }
      }
      context.putImageData(picture, x1, y1);
    },

    take() {
      return queue.shift() || null;
    },

    // Resolves after `ms`, or as soon as there is input when `onInput`.
    wait(ms, onInput) {
      return new Promise((resolve) => {
        let timer = 0;
        const done = () => {
          clearTimeout(timer);
          wake = null;
          waitingForInput = false;
          resolve();
        };
        if (onInput && queue.length > 0) {
          done();
          return;
        }
        timer = setTimeout(done, Math.max(0, ms));
        if (onInput) {
          wake = done;
          waitingForInput = true;
        }
      });
    },

    tone(hz) {
      if (oscillator) {
        oscillator.stop();
        oscillator = null;
      }
      if (hz === 0 || !audio || audio.state !== 'running') return;
      const gain = audio.createGain();
      gain.gain.value = 0.05;
      gain.connect(audio.destination);
      oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      oscillator.connect(gain);
      oscillator.start();
    },

    ended(code) {
      state = 'ended';
      exitCode = code;
      queue.length = 0;
      canvas.style.cursor = 'default';
    },
  };

  // For the page's tests and for anyone curious: how the run stands.
  window.kirra = {
    get state() { return state; },
    get exitCode() { return exitCode; },
    // The program has dealt with every input and waits for more.
    settled() { return state === 'running' && waitingForInput && queue.length === 0; },
  };

  Module.print = showLine;
  Module.printErr = showLine;
  Module.onExit = (code) => { page.ended(code); };
  // A program that breaks down says so in the page, rather than standing
  // still as if it waited for input.
  Module.onAbort = (what) => {
    showLine('The program stopped: ' + what);
    page.ended(-1);
  };

  // A script in the address: its text is written where the program reads
  // it before the program starts.
  const address = new URLSearchParams(window.location.search);
  const scriptText = address.get('script');
  const scriptFile = address.get('script-file');
  if (scriptText !== null || scriptFile !== null) {
    const name = scriptFile !== null ? (scriptFile.split('/').pop() || 'script') : 'script';
    // A classic BGI program keeps its main's arguments for itself; its
    // initgraph asks the page for these instead.
    page.arguments = ['--script', name];
    if (document.body.dataset.options !== 'initgraph') Module.arguments = page.arguments;
    Module.preRun = [() => {
      if (scriptText !== null) {
        FS.writeFile(name, scriptText);
        return;
      }
      addRunDependency('script-file');
      fetch(scriptFile)
        .then((reply) => {
          if (!reply.ok) throw new Error(reply.status + ' ' + reply.statusText);
          return reply.text();
        })
        .then((text) => {
          FS.writeFile(name, text);
          removeRunDependency('script-file');
        }, (error) => {
          showLine('cannot read script \'' + scriptFile + '\': ' + error.message);
          page.ended(2);
        });
    }];
  }
  return page;
})();
