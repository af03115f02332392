// The page's side of the web host (WebHost.cpp): the canvas, the input that
// waits for the program's next poll, the program's waits, the tone and the
// end, and the page round them (loading, fitting, full screen, the key row,
// the saved session). It runs before the program starts. The page gives the
// elements of page.html.in; its address may carry a script, as the text
// itself (?script=...) or as the address of a file (?script-file=...).
Module.kirraPage = (function () {
  'use strict';
  const width = 640;
  const height = 480;
  const byId = (id) => document.getElementById(id);
  const canvas = byId('screen');
  const frame = byId('frame');
  const endLine = byId('end');
  const loading = byId('loading');
  const progress = byId('progress');
  const typing = byId('typing');
  const again = byId('again');
  const controls = byId('controls');
  const keyRow = byId('keyrow');
  const help = byId('help');
  const context = canvas.getContext('2d', { alpha: false });

  // The kinds of item the host takes, as WebHost.cpp numbers them.
  const moveItem = 1, buttonItem = 2, keyItem = 3, modifiersItem = 4, characterItem = 5, wheelItem = 6,
        namedKeyItem = 7;
  // The modifier word of a key item.
  const leftShiftBit = 1, rightShiftBit = 2, ctrlBit = 4, altBit = 8, capsBit = 16, numBit = 32;
  // Pointer buttons as the pointer events' `buttons` has them, and the
  // host's number of each.
  const pointerButtons = [[1, 0], [2, 1]];

  let state = 'starting'; // then 'running', then 'ended'
  let exitCode = null;
  const queue = [];
  let wake = null;        // ends the wait under way, if input may end it
  let waitingForInput = false;
  let wakeFrame = 0;      // a wake put off to the next frame
  let leftShift = false;
  let rightShift = false;
  let held = 0;           // the pointer buttons the program was told are down
  let lastPointer = null; // the pointer event last followed
  let audio = null;
  let oscillator = null;
  let firstFrameMs = null;
  let fitScale = 1;       // device pixels a screen pixel, whole unless the width limits
  let fitRatio = 0;       // the pixel ratio of the last fit
  let textField = null;   // where the program takes text, in screen pixels, or null
  let lastPointerType = 'mouse';
  // A finger's press is held back a moment, for a second finger may follow:
  // two fingers are the browser's zoom, never a drag of the window under
  // them. `hold` keeps the items meanwhile; `gesture` is true from a second
  // finger until every finger is lifted.
  let hold = null;
  let gesture = false;
  const touches = new Set();
  const holdMs = 120;
  let refused = 0;        // characters the PC could not show, refused
  // The pointer as the page last saw it: its screen pixel, whether it is a
  // mouse's (a finger's or a pen's shows nothing) and whether it is over the
  // canvas.
  const pointer = { x: -1, y: -1, mouse: false, over: false };
  let driverCursor = null; // the driver's cursor as the host last gave it
  const cursorLooks = new Map(); // its CSS cursor at each scale and ratio
  let cursorStyle = 'none';      // the canvas's cursor now
  // The browser's clipboard as the page knows it: a page may read the
  // clipboard only when the user pastes, so it is what the last paste
  // brought, or what the program copied last.
  let clipboardText = '';
  // A paste keystroke (Ctrl+V, Shift+Insert) waits for the paste event that
  // follows it, so that the program reads what is being pasted.
  let heldPaste = null;
  let heldPasteTimer = 0;
  const pasteWaitMs = 500;
  // Wheel movement not yet a whole notch (a touchpad's small steps).
  let wheelRest = 0;
  // Moments of the start, in milliseconds from the navigation.
  const timings = { script: performance.now() };

  function showLine(text) {
    endLine.textContent = endLine.textContent ? endLine.textContent + '\n' + text : text;
  }

  // The scale of the screen in `roomX` x `roomY` CSS pixels: the largest
  // whole number of device pixels per screen pixel that fits, so that every
  // pixel stays a sharp square; but where the width is what limits it and
  // the whole number would leave a fifth of it or more unused (a phone held
  // upright, where the screen would be a few centimetres wide), the screen
  // fills the width, each pixel sampled from its nearest: legible beats
  // crisp.
  const unusedWidth = 0.2;
  function scaleFor(roomX, roomY, ratio) {
    const byWidth = roomX * ratio / width;
    const byHeight = roomY * ratio / height;
    const whole = Math.max(1, Math.floor(Math.min(byWidth, byHeight)));
    if (byWidth <= byHeight && whole <= (1 - unusedWidth) * byWidth) return byWidth;
    return whole;
  }

  // Sizes the screen for the window, with the page's controls below it, or
  // beside it where the window's height leaves them no room below (a phone
  // held sideways) and the screen keeps its scale there; the canvas is then
  // moved onto whole device pixels, so that no edge is blended with the
  // page.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    fitRatio = ratio;
    canvas.style.transform = '';
    // The frame's padding and edge, and its margin.
    const padding = 2 * 3 + 8 + 6;
    const viewX = document.documentElement.clientWidth;
    const viewY = window.innerHeight;
    const place = (scale) => {
      canvas.style.width = (width * scale / ratio) + 'px';
      canvas.style.height = (height * scale / ratio) + 'px';
    };
    document.body.classList.remove('beside', 'filled');
    frame.style.marginLeft = '';
    let below = scaleFor(viewX - padding, viewY - padding, ratio);
    if (!Number.isInteger(below)) {
      // Filling the width, the frame gives its edge to the screen too.
      document.body.classList.add('filled');
      below = Math.min(viewX * ratio / width, (viewY - padding) * ratio / height);
    }
    place(below);
    fitScale = below;
    const fitsBelow = frame.getBoundingClientRect().bottom + controls.offsetHeight <= viewY;
    if (!fitsBelow && viewX > viewY) {
      // Beside the screen the controls need a column of their own.
      const column = Math.min(360, Math.max(180, Math.round(viewX * 0.3)));
      const beside = Math.floor(scaleFor(viewX - column - padding, viewY - padding, ratio));
      if (beside >= Math.floor(below)) {
        document.body.classList.add('beside');
        fitScale = beside;
        place(beside);
        if (help.open && controls.scrollHeight > viewY) help.open = false;
        // In full screen the screen is in the middle, where the controls
        // leave room for that on its right.
        if (document.body.classList.contains('full')) {
          const shown = width * beside / ratio + 2 * 3;
          const middle = (viewX - shown) / 2;
          frame.style.marginLeft = Math.max(6, Math.min(middle, viewX - shown - column)) + 'px';
        }
      }
    }
    const box = canvas.getBoundingClientRect();
    const dx = Math.round(box.left * ratio) / ratio - box.left;
    const dy = Math.round(box.top * ratio) / ratio - box.top;
    if (dx !== 0 || dy !== 0) canvas.style.transform = `translate(${dx}px, ${dy}px)`;
    // The pointer's pixel is unknown until it moves again, and the browser's
    // pointer may no longer fit the new scale: the program decides again
    // where the cursor goes.
    pointer.over = false;
    wakeNow();
  }

  // A change of the pixel ratio (another screen, the browser's zoom) comes
  // without a resize: a query of the ratio now says when it no longer holds,
  // and where a browser tells nobody (an emulated screen), each wait of the
  // program looks.
  function watchRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    const changed = () => {
      query.removeEventListener('change', changed);
      fit();
      watchRatio();
    };
    query.addEventListener('change', changed);
  }

  function wakeNow() {
    if (wakeFrame) {
      cancelAnimationFrame(wakeFrame);
      wakeFrame = 0;
    }
    if (wake) wake();
  }

  // Wakes the program at the next frame, once however many events come.
  function wakeByFrame() {
    if (wake && !wakeFrame) wakeFrame = requestAnimationFrame(() => { wakeFrame = 0; if (wake) wake(); });
  }

  function push(item) {
    if (state !== 'running') return;
    if (hold) {
      hold.items.push(item);
      return;
    }
    const last = queue[queue.length - 1];
    // Only where the pointer ended up matters to the driver.
    if (item.kind === moveItem && last && last.kind === moveItem) queue[queue.length - 1] = item;
    else queue.push(item);
    // A moving pointer wakes the program once a frame, not at every event:
    // the screen cannot show more, and each wake costs.
    if (item.kind !== moveItem) wakeNow();
    else wakeByFrame();
  }

  // Where the pointer is, for the cursor; a pointer that comes onto the
  // canvas or leaves it, or changes from a finger to a mouse, may change
  // who draws the cursor.
  function notePointer(event, item) {
    const [x, y] = item.numbers;
    const over = event.type !== 'pointercancel' && event.target === canvas && x >= 0 && y >= 0 && x < width && y < height;
    const mouse = event.pointerType === 'mouse';
    const changed = over !== pointer.over || mouse !== pointer.mouse;
    pointer.x = x;
    pointer.y = y;
    pointer.over = over;
    pointer.mouse = mouse;
    if (changed) wakeByFrame();
  }

  // Outside the canvas the pointer lies off the screen, for the driver to
  // clamp. Pointer events keep the fraction of a CSS pixel, which at a
  // fractional pixel ratio decides the screen pixel.
  function pointerItem(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * width / box.width);
    const y = Math.floor((event.clientY - box.top) * height / box.height);
    return { kind: moveItem, numbers: [x, y, 0] };
  }

  // Tells the program the buttons `wanted` (a pointer event's bits) from
  // where `event` is: a press only when it starts on the canvas, a release
  // wherever the pointer is.
  function changeButtons(event, wanted, onCanvas) {
    for (const button of pointerButtons) {
      const bit = button[0];
      const number = button[1];
      const down = (wanted & bit) !== 0;
      if (down === ((held & bit) !== 0) || (down && !onCanvas)) continue;
      held ^= bit;
      push({ kind: buttonItem, numbers: [number, down ? 1 : 0, 0] });
    }
  }

  // The items held back for a finger go to the program after all.
  function letHoldGo() {
    if (!hold) return;
    const items = hold.items;
    clearTimeout(hold.timer);
    hold = null;
    for (const item of items) push(item);
  }

  // A second finger: what the first one held back is forgotten, a drag it
  // began is let go where it is, and the fingers are the browser's until
  // they are all lifted.
  function startGesture() {
    gesture = true;
    if (hold) {
      clearTimeout(hold.timer);
      hold = null;
      held = 0;
      return;
    }
    releaseAll();
  }

  // Mouse, pen and finger alike: a finger down is the left button, so a
  // drag on a title bar moves the window and a tap clicks.
  function follow(event) {
    if (event.pointerType === 'touch' && (event.type === 'pointerup' || event.type === 'pointercancel')) {
      touches.delete(event.pointerId);
      if (gesture) {
        if (touches.size === 0) gesture = false;
        return;
      }
    }
    if (state !== 'running' || !event.isPrimary || (gesture && event.pointerType === 'touch')) return;
    const item = pointerItem(event);
    notePointer(event, item);
    const onCanvas = event.target === canvas;
    const wanted = event.type === 'pointercancel' ? 0 : event.buttons & 3;
    // A pointer that comes back with a button let go elsewhere lets it go
    // where it was last seen, not where it comes back.
    if (event.type === 'pointermove' && (held & ~wanted) !== 0) changeButtons(event, held & wanted, false);
    // As in a window, the pointer is the program's while it is over the
    // canvas, or while a button pressed there is held.
    if (onCanvas || held !== 0) {
      push(item);
      lastPointer = event;
    }
    changeButtons(event, wanted, onCanvas);
    // A tap is over before a second finger could come.
    if (event.type === 'pointerup' || event.type === 'pointercancel') letHoldGo();
  }

  // Buttons let go where the page cannot hear it (another window had the
  // pointer) are let go when the page loses the focus, so that no drag,
  // band or modal loop outlives its button.
  function releaseAll() {
    if (held === 0) return;
    changeButtons(lastPointer, 0, false);
  }

  // Whether screen pixel (x, y) lies in the edit field the program types
  // into.
  function inTextField(item) {
    const [x, y] = item.numbers;
    return textField !== null && x >= textField.x1 && x <= textField.x2 && y >= textField.y1 && y <= textField.y2;
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (state !== 'running') return;
    wakeAudio();
    event.preventDefault();
    lastPointerType = event.pointerType;
    if (event.pointerType === 'touch') {
      touches.add(event.pointerId);
      if (!event.isPrimary || touches.size > 1) {
        if (!gesture) startGesture();
        return;
      }
    }
    // A tap on the field the program types into keeps the phone's keyboard
    // up (the focus moves within the tap, as a phone asks); one elsewhere
    // lets it go.
    if (event.pointerType !== 'mouse' && inTextField(pointerItem(event))) typing.focus({ preventScroll: true });
    else canvas.focus({ preventScroll: true });
    if (event.pointerType === 'touch') hold = { items: [], timer: setTimeout(letHoldGo, holdMs) };
    // A drag that leaves the canvas goes on, and ends wherever the button
    // is let go.
    if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
    follow(event);
  });
  window.addEventListener('pointermove', follow);
  window.addEventListener('pointerup', follow);
  window.addEventListener('pointercancel', follow);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('pointerleave', (event) => {
    if (!event.isPrimary || !pointer.over) return;
    pointer.over = false;
    wakeByFrame();
  });

  // The browser takes a pointer's hot spot in whole CSS pixels: the first
  // at or after device pixel `device` that is a whole device pixel too, so
  // that no rounding can move it, or null.
  function cssHotSpot(device, ratio) {
    for (let css = Math.ceil(device / ratio - 1e-9); css <= Math.ceil(device / ratio) + 8; ++css) {
      const at = css * ratio;
      if (Math.abs(at - Math.round(at)) < 1e-6) return css;
    }
    return null;
  }

  // The driver's cursor as a CSS cursor at the page's scale, one device
  // pixel of the picture on each device pixel, or null where a browser might
  // show it otherwise: larger than 32 CSS pixels (browsers refuse those near
  // their own controls), or a form the browser does not take.
  function cursorLook() {
    // A screen pixel of no whole number of device pixels has no picture of
    // its own: the canvas draws the cursor.
    if (!Number.isInteger(fitScale)) return null;
    const key = `${driverCursor.key}|${fitScale}|${fitRatio}`;
    if (cursorLooks.has(key)) return cursorLooks.get(key);
    const scale = fitScale;
    const ratio = fitRatio;
    const hot = [driverCursor.hotX * scale, driverCursor.hotY * scale];
    // A hot spot that falls between CSS pixels is moved onto one that does
    // not, the picture with it.
    const cssHot = hot.map((h) => cssHotSpot(h, ratio));
    const pad = cssHot.map((c, i) => (c === null ? -1 : Math.round(c * ratio) - hot[i]));
    const side = 16 * scale;
    let look = null;
    if (pad[0] >= 0 && pad[1] >= 0 && (pad[0] + side) / ratio <= 32 && (pad[1] + side) / ratio <= 32) {
      const picture = document.createElement('canvas');
      picture.width = pad[0] + side;
      picture.height = pad[1] + side;
      const pixels = new ImageData(picture.width, picture.height);
      for (let v = 0; v < side; ++v) {
        for (let u = 0; u < side; ++u) {
          const from = (Math.floor(v / scale) * 16 + Math.floor(u / scale)) * 4;
          const to = ((v + pad[1]) * picture.width + u + pad[0]) * 4;
          for (let k = 0; k < 4; ++k) pixels.data[to + k] = driverCursor.pixels[from + k];
        }
      }
      picture.getContext('2d').putImageData(pixels, 0, 0);
      const url = picture.toDataURL('image/png');
      for (const form of ['image-set', '-webkit-image-set']) {
        const css = `${form}(url("${url}") ${ratio}x) ${cssHot[0]} ${cssHot[1]}, auto`;
        if (window.CSS && CSS.supports('cursor', css)) {
          look = css;
          break;
        }
      }
    }
    // A program that keeps changing its cursor keeps only the latest few.
    if (cursorLooks.size >= 64) cursorLooks.clear();
    cursorLooks.set(key, look);
    return look;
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

  // The browser's own keys that no Kirra program reads: reload (F5, with
  // Shift or Ctrl, and Ctrl+R), zoom (Ctrl with plus, minus or 0), the
  // developer tools (F12, Ctrl+Shift+I, J or C), full screen (F11), back
  // and forward (Alt+Left, Alt+Right). With other modifiers they are the
  // program's.
  const zoomCodes = ['Equal', 'Minus', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0'];
  const toolCodes = ['KeyI', 'KeyJ', 'KeyC'];
  function browserKeeps(event) {
    const code = event.code;
    const ctrl = event.ctrlKey;
    const alt = event.altKey;
    const shift = event.shiftKey;
    if (event.metaKey) return true;
    if (code === 'F5') return !alt && !(ctrl && shift);
    if (code === 'F11' || code === 'F12') return !ctrl && !alt && !shift;
    if (ctrl && !alt) {
      if (code === 'KeyR' || zoomCodes.includes(code)) return true;
      if (shift && toolCodes.includes(code)) return true;
    }
    return alt && !ctrl && !shift && (code === 'ArrowLeft' || code === 'ArrowRight');
  }

  // The browser lets a page make sound only after the user has done
  // something in it.
  function wakeAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) audio = new Context();
    if (audio.state === 'suspended') audio.resume();
  }

  function isPasteKey(event) {
    const ctrlOnly = event.ctrlKey && !event.altKey && !event.shiftKey;
    const shiftOnly = event.shiftKey && !event.ctrlKey && !event.altKey;
    return (ctrlOnly && event.code === 'KeyV') || (shiftOnly && event.code === 'Insert');
  }

  function releasePaste() {
    clearTimeout(heldPasteTimer);
    heldPasteTimer = 0;
    const item = heldPaste;
    heldPaste = null;
    if (item) push(item);
  }

  // A key that types a character in the user's layout (one character, no
  // Ctrl or Alt but AltGr, not the keypad's): the character goes to the
  // PC, not the key at its place on a US keyboard.
  function typesCharacter(event) {
    if ([...event.key].length !== 1 || event.code.startsWith('Numpad')) return false;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return altGraph || (!event.ctrlKey && !event.altKey);
  }

  function onKey(event, down) {
    if (state !== 'running' || browserKeeps(event)) return;
    // A page button with the focus takes Enter and Space itself (and Tab
    // moves on from it), as every button of a page does.
    const target = event.target;
    if (target instanceof Element && target.closest('button, summary, a') &&
        ['Enter', ' ', 'Tab'].includes(event.key)) return;
    // A phone's keyboard names no key; what it typed comes as input. A dead
    // key waits for the key it accents, which comes with the two composed.
    if (event.key === 'Unidentified' || event.keyCode === 229 || event.key === 'Dead' || event.isComposing) return;
    wakeAudio();
    if (event.code === 'ShiftLeft') leftShift = down;
    if (event.code === 'ShiftRight') rightShift = down;
    const bits = modifierBits(event);
    const item = { kind: keyItem, numbers: [down ? 1 : 0, bits, 0], code: event.code, key: event.key };
    if (down && isPasteKey(event)) {
      // Left to the browser, which answers with a paste event carrying the
      // clipboard's text; the key goes on once it has come (or, where no
      // paste comes, after a moment, with the text the page knows).
      releasePaste();
      heldPaste = item;
      heldPasteTimer = setTimeout(releasePaste, pasteWaitMs);
      return;
    }
    // Every other key belongs to the PC while the program runs: F3 is its
    // system menu, not the browser's search.
    event.preventDefault();
    if (heldPaste) releasePaste();
    if (down && typesCharacter(event)) {
      push({ kind: characterItem, numbers: [event.key.codePointAt(0), bits, 0], code: event.code });
      return;
    }
    push(item);
  }

  document.addEventListener('paste', (event) => {
    if (state !== 'running') return;
    event.preventDefault();
    if (event.clipboardData) clipboardText = event.clipboardData.getData('text/plain');
    releasePaste();
  });

  // The wheel turns the PC's wheel over the canvas, a notch for each of the
  // browser's lines or pages or 100 pixels, towards the user when positive.
  canvas.addEventListener('wheel', (event) => {
    if (state !== 'running') return;
    event.preventDefault();
    const perNotch = event.deltaMode === 0 ? 100 : (event.deltaMode === 1 ? 3 : 1);
    wheelRest += event.deltaY / perNotch;
    const notches = Math.trunc(wheelRest);
    if (notches === 0) return;
    wheelRest -= notches;
    // Where the wheel turned, in case no pointer movement said so yet.
    push(pointerItem(event));
    push({ kind: wheelItem, numbers: [Math.max(-127, Math.min(127, notches)), 0, 0] });
  }, { passive: false });

  window.addEventListener('keydown', (event) => onKey(event, true));
  window.addEventListener('keyup', (event) => onKey(event, false));
  window.addEventListener('blur', () => {
    // Keys let go while another window had them must not stay held.
    leftShift = false;
    rightShift = false;
    push({ kind: modifiersItem, numbers: [0, 0, 0] });
    releaseAll();
  });

  // A key struck from the page's own row of keys, with its modifiers.
  function strike(code, key, bits) {
    push({ kind: keyItem, numbers: [1, bits, 0], code, key });
    push({ kind: keyItem, numbers: [0, bits, 0], code, key });
    push({ kind: modifiersItem, numbers: [0, 0, 0] });
  }
  function keyButton(button) {
    // The focus stays where it was (the phone's keyboard stays up).
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      wakeAudio();
      if (button.dataset.name) {
        push({ kind: namedKeyItem, numbers: [0, Number(button.dataset.bits), 0], code: button.dataset.name });
        return;
      }
      const bits = (button.dataset.shift ? leftShiftBit : 0) | (button.dataset.alt ? altBit : 0);
      strike(button.dataset.code, button.dataset.key, bits);
    });
  }
  for (const button of keyRow.querySelectorAll('button')) keyButton(button);

  // The page's own buttons, pressed with a pointer, give the keys back to
  // the program; pressed from the keyboard they keep the focus.
  for (const button of document.querySelectorAll('#tools button, #again')) {
    button.addEventListener('click', (event) => {
      if (event.detail > 0 && button.id !== 'keyboard') canvas.focus({ preventScroll: true });
    });
  }

  // The phone's keyboard comes up for a text field; what is typed there goes
  // to the program character by character.
  byId('keyboard').addEventListener('click', () => typing.focus({ preventScroll: true }));
  typing.addEventListener('input', (event) => {
    if (event.inputType === 'deleteContentBackward') strike('Backspace', 'Backspace', 0);
    else if (event.inputType === 'insertLineBreak') strike('Enter', 'Enter', 0);
    for (const character of typing.value) push({ kind: characterItem, numbers: [character.codePointAt(0), 0, 0] });
    typing.value = '';
  });

  // The whole page goes full screen, so that the key row stays, and its
  // button (or Esc, the browser's) is the way back.
  const fullButton = byId('fullscreen');
  // A browser that puts no page in full screen (a phone's, some) offers no
  // button for it.
  if (!document.fullscreenEnabled) fullButton.hidden = true;
  fullButton.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
  });
  document.addEventListener('fullscreenchange', () => {
    const full = document.fullscreenElement !== null;
    document.body.classList.toggle('full', full);
    fullButton.textContent = full ? 'Leave full screen' : 'Full screen';
    fit();
  });

  // What the user did, as a script for the headless host, as a file.
  function sessionText() {
    try {
      return FS.readFile('/session.txt', { encoding: 'utf8' });
    } catch (error) {
      return null;
    }
  }
  // The time from the last input to now, as the script's last line, so
  // that the replay ends at the moment saved (a clock's window shows the
  // same time); the host's clock starts as the page's program does.
  function sessionUntilNow(text) {
    if (state !== 'running' || timings.started === undefined) return text;
    let recorded = 0;
    for (const line of text.split('\n')) {
      const wait = /^wait (\d+)$/.exec(line);
      if (wait) recorded += Number(wait[1]);
    }
    const rest = Math.floor(performance.now() - timings.started) - recorded;
    return rest > 0 ? `${text}wait ${rest}\n` : text;
  }
  byId('save').addEventListener('click', () => {
    const saved = sessionText();
    if (saved === null) return;
    const text = sessionUntilNow(saved);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = `${document.title}-session.txt`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });
  again.addEventListener('click', () => window.location.reload());

  window.addEventListener('resize', fit);
  watchRatio();
  // The screen has its size from the start, the loading sign over it, and
  // keeps it when the program never starts (a bad address).
  fit();
  // The program's end unwinds the program with this, from whichever wait it
  // was resumed from; it is the end, not an error.
  const isExit = (thrown) => thrown && thrown.name === 'ExitStatus';
  window.addEventListener('error', (event) => { if (isExit(event.error)) event.preventDefault(); });
  window.addEventListener('unhandledrejection', (event) => { if (isExit(event.reason)) event.preventDefault(); });

  // The module itself, fetched with its progress shown.
  const program = document.currentScript ? document.currentScript.src.replace(/\.js(\?.*)?$/, '.wasm') : null;
  // The download's progress, from a copy of its stream.
  async function countDownload(stream, total) {
    // Without a length to count to (a compressed reply) the sign only says
    // that it loads; the copy is not needed.
    if (!total) {
      stream.cancel().catch(() => {});
      return;
    }
    progress.max = total;
    const reader = stream.getReader();
    let have = 0;
    for (;;) {
      const step = await reader.read();
      if (step.done) return;
      have += step.value.length;
      progress.value = have;
    }
  }

  // The module the page began to compile as it loaded, else fetched here.
  async function instantiateProgram(url, imports) {
    if (window.kirraDownload) {
      const download = await window.kirraDownload;
      countDownload(download.counted, download.total);
      const module = await download.compiled;
      return { instance: await WebAssembly.instantiate(module, imports), module };
    }
    const reply = await fetch(url);
    if (!reply.ok) throw new Error(`${reply.status} ${reply.statusText}`);
    return WebAssembly.instantiate(await reply.arrayBuffer(), imports);
  }
  if (program) {
    Module.instantiateWasm = (imports, receive) => {
      instantiateProgram(program, imports)
        .then((result) => {
          timings.instantiated = performance.now();
          receive(result.instance, result.module);
        }, (error) => {
          loading.textContent = `The program could not be loaded: ${error.message}`;
        });
      return {};
    };
  }

  const page = {
    start() {
      state = 'running';
      timings.started = performance.now();
      loading.hidden = true;
      fit();
    },

    // Puts the changed box into the canvas; `rgba` (a view of the
    // program's memory) holds its rows, converted by the program already.
    present(rgba, x, y, w, h) {
      context.putImageData(new ImageData(rgba, w, h), x, y);
      if (firstFrameMs === null) firstFrameMs = performance.now();
    },

    // The driver's cursor: 16 x 16 pixels, as `present` takes them, alpha 0
    // where the screen shows through, and its hot spot.
    cursorShape(pixels, hotX, hotY) {
      driverCursor = { pixels, hotX, hotY, key: `${hotX},${hotY},${pixels.join(',')}` };
    },

    // Shows the driver's cursor, at screen pixel (x, y), as the page's
    // pointer when it is the same as drawn there would be: a mouse's pointer
    // over the canvas on that pixel, the shape `offered` and showable at
    // this scale. Says whether it does; else the program draws it.
    systemCursor(x, y, offered) {
      const look = offered && state === 'running' && driverCursor && pointer.mouse && pointer.over &&
        pointer.x === x && pointer.y === y ? cursorLook() : null;
      const style = look || 'none';
      if (style !== cursorStyle) {
        canvas.style.cursor = style;
        cursorStyle = style;
      }
      return look !== null;
    },

    take() {
      return queue.shift() || null;
    },

    clipboard() {
      return clipboardText;
    },

    // The program copied: the page keeps it for its own pastes, and hands it
    // to the browser where the browser lets a page write its clipboard.
    setClipboard(text) {
      clipboardText = text;
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(() => {});
    },

    // The program saved a file on the page's own disk, which lives only as
    // long as the page: the user gets a copy as a download, named as the
    // program named it.
    fileWritten(path) {
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return;
      }
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
      link.download = path.split('/').pop() || 'file.txt';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    },

    // Resolves after `ms`, or as soon as there is input when `onInput`.
    wait(ms, onInput) {
      // A new ratio may change the cursor too: the program looks again.
      const refit = (window.devicePixelRatio || 1) !== fitRatio && state === 'running';
      if (refit) fit();
      return new Promise((resolve) => {
        let timer = 0;
        const done = () => {
          clearTimeout(timer);
          wake = null;
          waitingForInput = false;
          resolve();
        };
        if (onInput && (queue.length > 0 || refit)) {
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

    // The program's own keys for the row (its end chords, keys it named),
    // after the keys every program has: lines of a label, a BIOS key name
    // and modifier bits, parted by tabs.
    offerKeys(lines) {
      for (const old of keyRow.querySelectorAll('button[data-name]')) old.remove();
      for (const line of lines.split('\n')) {
        const [label, name, bits] = line.split('\t');
        if (!name) continue;
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.dataset.name = name;
        button.dataset.bits = bits;
        keyButton(button);
        keyRow.appendChild(button);
      }
    },

    // Where the program takes text now, or null: a phone's keyboard comes
    // up for a field focused by a finger or pen, and goes when it loses the
    // focus.
    textEntry(field) {
      textField = field;
      if (field && lastPointerType !== 'mouse') typing.focus({ preventScroll: true });
      else if (!field && document.activeElement === typing) canvas.focus({ preventScroll: true });
    },

    // A character the PC has not got: the program's beep (500 Hz for 25 ms),
    // and nothing typed.
    refuse() {
      ++refused;
      page.tone(500);
      setTimeout(() => page.tone(0), 25);
    },

    ended(code) {
      if (state === 'ended') return;
      state = 'ended';
      exitCode = code;
      queue.length = 0;
      loading.hidden = true;
      canvas.style.cursor = 'default';
      cursorStyle = 'default';
      document.body.classList.add('ended');
      again.hidden = false;
    },
  };

  // For the page's tests and for anyone curious: how the run stands.
  window.kirra = {
    get state() { return state; },
    get exitCode() { return exitCode; },
    // Milliseconds from the start of the page's navigation to the first
    // picture in the canvas.
    get firstFrameMs() { return firstFrameMs; },
    timings,
    get scale() { return fitScale; },
    // Characters typed that the PC could not show.
    get refused() { return refused; },
    // Where the program takes text, as it last said.
    get textField() { return textField; },
    // The program has dealt with every input and waits for more.
    settled() {
      return state === 'running' && waitingForInput && queue.length === 0 && wakeFrame === 0 && heldPaste === null;
    },
    // What the page holds as the clipboard.
    get clipboard() { return clipboardText; },
    session: sessionText,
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
  // Each `arg` of the address is one of the program's own arguments.
  const programArguments = address.getAll('arg');
  Module.arguments = programArguments.length > 0 ? ['--', ...programArguments] : [];
  if ((scriptText !== null && scriptText.trim() === '') || scriptFile === '') {
    // Nothing to play is a mistake in the address, not a run that ends at
    // once.
    showLine(`The address gives ${scriptText !== null ? '?script=' : '?script-file='} with nothing in it: ` +
             'give a script, or leave it out to use the program yourself.');
    Module.noInitialRun = true;
    page.ended(2);
    // The canvas fits the window all the same.
    fit();
  } else if (scriptText !== null || scriptFile !== null) {
    const name = scriptFile !== null ? (scriptFile.split('/').pop() || 'script') : 'script';
    // A classic BGI program keeps its main's arguments for itself; its
    // initgraph asks the page for these instead.
    page.arguments = ['--script', name];
    if (document.body.dataset.options !== 'initgraph') Module.arguments = [...page.arguments, ...Module.arguments];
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
