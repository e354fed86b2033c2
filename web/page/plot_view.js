// The plot to explore: wheel and pinch zoom about the cursor or the fingers, drag to
// pan, a double tap or "Pocetni prikaz" to go back, a tap or hover for the coordinates
// and F there; the chosen iteration shared with the table, a stepper and "Animiraj";
// the landscape of F with the penalties of the chosen iteration; the plot as a PNG file.
// The start point's mark is dragged with the mouse or a finger (live exploration). On a
// touch screen one finger scrolls the page, as map widgets do: two fingers pan and zoom,
// and after a tap on the plot one finger pans too, until a touch outside it.
import { gradijent } from './api.js';
import * as plot from './plot.js';
import { download } from './download.js';

const $ = (id) => document.getElementById(id);
const tapSlop = 6;       // px a finger may move and still tap
const doubleTapMs = 350;
const animationStepMs = 450;
const grabMouse = 12;    // svg px from the start mark a press still takes it
const grabTouch = 22;

let history = null;
let optimum = null;
let view = null;         // the region on view; null for the fitted one
let drawn = null;        // the last render: svg, region, area, width
let selected = null;     // the chosen row of the history
let penalised = false;
let overlay = null;      // the study's paths drawn over the run's, or null
let pendingZoom = null;  // zoom steps gathered until the next frame
let frame = 0;
let animation = null;
const listeners = new Set();
const startListeners = new Set();

// The row whose landscape "F sa kaznama" shows: the chosen one, else the last.
const penaltyRow = () => (selected ?? history.rows.length - 1);

// F with the penalties appended up to the move that left the row, as the desktop's plot
// draws it: the core gives each row's length of the run's penalised text.
function objective() {
  const lengths = history.objectiveLengths;
  if (!penalised || !history.penalisedObjective || !lengths || lengths.length === 0) return history.objective;
  return history.penalisedObjective.slice(0, lengths[penaltyRow()]);
}

// The iteration whose working the pane shows for the row: the one that leaves the point,
// or for the last point the one that reached it.
function title() {
  if (!penalised || history.rows.length === 0) return 'F(X,Y)=' + history.objective;
  const row = history.rows[penaltyRow()];
  return `F sa kaznama u iteraciji ${row.left ? row.k + 1 : row.k}`;
}

function draw() {
  frame = 0;
  if (!history) return;
  const zoom = pendingZoom;
  pendingZoom = null;
  drawn = plot.render($('HistoryPlot'), history, {
    view, zoom, objective: objective(), title: title(), optimum, selected, overlay,
  });
  if (view || zoom) view = drawn.region;
}

function redrawSoon() {
  if (!frame) frame = requestAnimationFrame(draw);
}

// The point of the plane under a pixel of the page.
function planeAt(clientX, clientY) {
  const box = drawn.svg.getBoundingClientRect();
  const scale = drawn.width / box.width;
  const sx = (clientX - box.left) * scale;
  const sy = (clientY - box.top) * scale;
  const { xMin, xMax, yMin, yMax } = drawn.region;
  const { left, top, width, height } = drawn.area;
  return {
    x: xMin + (sx - left) / width * (xMax - xMin),
    y: yMax - (sy - top) / height * (yMax - yMin),
    sx, sy,
    inside: sx >= left && sx <= left + width && sy >= top && sy <= top + height,
  };
}

function zoomAbout(point, factor) {
  if (pendingZoom) pendingZoom.factor *= factor;
  else pendingZoom = { x: point.x, y: point.y, factor };
  if (!view) view = drawn.region;
  redrawSoon();
}

function panBy(dxClient, dyClient) {
  const box = drawn.svg.getBoundingClientRect();
  const scale = drawn.width / box.width;
  const base = view || drawn.region;
  const dx = dxClient * scale * (base.xMax - base.xMin) / drawn.area.width;
  const dy = dyClient * scale * (base.yMax - base.yMin) / drawn.area.height;
  view = { xMin: base.xMin - dx, xMax: base.xMax - dx, yMin: base.yMin + dy, yMax: base.yMax + dy };
  redrawSoon();
}

function reset() {
  view = null;
  pendingZoom = null;
  redrawSoon();
}

const readoutHint = 'Dodirnite ili predjite misem preko grafika za koordinate i F.';
let lastReadout = null;  // the point the readout tells of

function readout(point) {
  if (!point.inside) return;
  lastReadout = point;
  const value = gradijent.valueAt(objective(), point.x, point.y);
  const name = penalised ? 'F sa kaznama' : 'F';
  $('PlotReadout').textContent =
    `X=${point.x.toFixed(5)} ; Y=${point.y.toFixed(5)} ; ${name}=${value === null ? 'izvan opsega' : value}`;
}

// The start mark's centre in svg px, if drawn.
function startMark() {
  const mark = drawn && drawn.svg.querySelector('circle.start');
  return mark ? { x: Number(mark.getAttribute('cx')), y: Number(mark.getAttribute('cy')), mark } : null;
}

function onStartMark(clientX, clientY, touch) {
  const mark = startMark();
  if (!mark) return false;
  const point = planeAt(clientX, clientY);
  return Math.hypot(point.sx - mark.x, point.sy - mark.y) <= (touch ? grabTouch : grabMouse);
}

// The start point follows the pointer at once; its coordinates are rounded to the
// decimals a pixel of the plot tells apart, and the listeners solve again.
function dragStartTo(clientX, clientY) {
  const mark = startMark();
  if (!mark) return;
  const { left, top, width, height } = drawn.area;
  const { xMin, xMax, yMin, yMax } = drawn.region;
  const point = planeAt(clientX, clientY);
  const sx = Math.min(Math.max(point.sx, left), left + width);
  const sy = Math.min(Math.max(point.sy, top), top + height);
  const x = xMin + (sx - left) / width * (xMax - xMin);
  const y = yMax - (sy - top) / height * (yMax - yMin);
  mark.mark.setAttribute('cx', sx.toFixed(2));
  mark.mark.setAttribute('cy', sy.toFixed(2));
  const decimals = (span, pixels) => Math.max(0, Math.ceil(-Math.log10(span / pixels)));
  for (const listener of startListeners) listener(x, y, decimals(xMax - xMin, width), decimals(yMax - yMin, height));
}

// The row of the path nearest to a pixel of the svg, within a finger's width.
function rowNear(point) {
  if (!history) return null;
  const { xMin, xMax, yMin, yMax } = drawn.region;
  const { left, top, width, height } = drawn.area;
  let best = null;
  let bestDistance = 14;
  history.rows.forEach((r, i) => {
    if (!Number.isFinite(r.x) || !Number.isFinite(r.y)) return;
    const dx = left + (r.x - xMin) / (xMax - xMin) * width - point.sx;
    const dy = top + (yMax - r.y) / (yMax - yMin) * height - point.sy;
    const d = Math.hypot(dx, dy);
    if (d <= bestDistance) {
      bestDistance = d;
      best = i; // a later point wins a tie: a converged pile gives its last iteration
    }
  });
  return best;
}

// Pointer handling lives on the container, which outlives each redrawn svg.
const pointers = new Map();
let gesture = null; // {moved, startX, startY, dragStart, touch} of a one-finger or mouse press
let lastTap = 0;

// Whether one finger pans the plot (after a tap on it) or scrolls the page.
const active = () => container.classList.contains('active');
function activate(on) {
  container.classList.toggle('active', on);
}

function pinchState() {
  const [a, b] = [...pointers.values()];
  return { distance: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
}

const container = $('HistoryPlot');
container.addEventListener('wheel', (event) => {
  if (!drawn) return;
  event.preventDefault();
  const point = planeAt(event.clientX, event.clientY);
  zoomAbout(point, Math.pow(1.0015, -event.deltaY));
}, { passive: false });

container.addEventListener('pointerdown', (event) => {
  if (!drawn) return;
  container.setPointerCapture(event.pointerId);
  // A first finger starts a new gesture: fingers whose lifting went unheard are gone.
  if (event.isPrimary) pointers.clear();
  pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
  const touch = event.pointerType !== 'mouse';
  if (pointers.size === 1) {
    gesture = { moved: 0, startX: event.clientX, startY: event.clientY, touch,
      dragStart: onStartMark(event.clientX, event.clientY, touch) };
  } else {
    gesture = null;
  }
});

// A finger that is not the plot's lets the page scroll; the start mark, a second finger
// and an active plot keep the touch for the plot.
container.addEventListener('touchstart', (event) => {
  if (!drawn) return;
  const first = event.touches[0];
  if (event.touches.length > 1 || active() || onStartMark(first.clientX, first.clientY, true)) event.preventDefault();
}, { passive: false });
document.addEventListener('pointerdown', (event) => {
  if (active() && !container.contains(event.target)) activate(false);
});

container.addEventListener('pointermove', (event) => {
  if (!drawn) return;
  const before = pointers.get(event.pointerId);
  if (!before) {
    if (event.pointerType === 'mouse') readout(planeAt(event.clientX, event.clientY));
    return;
  }
  if (pointers.size === 2) {
    const old = pinchState();
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    const now = pinchState();
    if (old.distance > 0) zoomAbout(planeAt(now.x, now.y), now.distance / old.distance);
    panBy(now.x - old.x, now.y - old.y);
    return;
  }
  pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
  if (gesture) gesture.moved = Math.max(gesture.moved, Math.hypot(event.clientX - gesture.startX, event.clientY - gesture.startY));
  if (gesture && gesture.dragStart) {
    if (gesture.moved > 0) dragStartTo(event.clientX, event.clientY);
    return;
  }
  // One finger on a plot not yet tapped belongs to the page's scrolling.
  if (gesture && gesture.touch && !active()) return;
  if (gesture && gesture.moved > tapSlop) panBy(event.clientX - before.x, event.clientY - before.y);
  else if (event.pointerType === 'mouse') readout(planeAt(event.clientX, event.clientY));
});

function release(event) {
  const wasTap = gesture && !(gesture.dragStart && gesture.moved > 0) && gesture.moved <= tapSlop && pointers.size === 1;
  pointers.delete(event.pointerId);
  if (event.type !== 'pointerup' || !wasTap || !drawn) {
    if (pointers.size === 0) gesture = null;
    return;
  }
  gesture = null;
  if (event.pointerType !== 'mouse') activate(true);
  const now = Date.now();
  if (event.pointerType !== 'mouse' && now - lastTap < doubleTapMs) {
    lastTap = 0;
    reset();
    return;
  }
  lastTap = now;
  const point = planeAt(event.clientX, event.clientY);
  readout(point);
  const row = rowNear(point);
  if (row !== null) select(row);
}
container.addEventListener('pointerup', release);
container.addEventListener('pointercancel', release);
container.addEventListener('dblclick', reset);

// ---- the chosen iteration -------------------------------------------------------
function select(row, quiet) {
  if (!history || history.rows.length === 0) return;
  selected = Math.min(Math.max(0, row), history.rows.length - 1);
  $('StepLabel').textContent = `Iteracija ${history.rows[selected].k} od ${history.rows[history.rows.length - 1].k}`;
  redrawSoon();
  if (!quiet) for (const listener of listeners) listener(selected);
}

function stopAnimation() {
  if (!animation) return;
  clearInterval(animation);
  animation = null;
  $('Animate').setAttribute('aria-pressed', 'false');
  $('Animate').textContent = 'Animiraj';
}

$('StepBack').addEventListener('click', () => { stopAnimation(); select((selected ?? 0) - 1); });
$('StepForward').addEventListener('click', () => { stopAnimation(); select((selected ?? -1) + 1); });
$('Animate').addEventListener('click', () => {
  if (animation) {
    stopAnimation();
    return;
  }
  if (!history || history.rows.length === 0) return;
  select(0);
  $('Animate').setAttribute('aria-pressed', 'true');
  $('Animate').textContent = 'Zaustavi';
  animation = setInterval(() => {
    if (selected >= history.rows.length - 1) stopAnimation();
    else select(selected + 1);
  }, animationStepMs);
});

$('ZoomIn').addEventListener('click', () => {
  if (!drawn) return;
  const r = view || drawn.region;
  zoomAbout({ x: (r.xMin + r.xMax) / 2, y: (r.yMin + r.yMax) / 2 }, 1.5);
});
$('ZoomOut').addEventListener('click', () => {
  if (!drawn) return;
  const r = view || drawn.region;
  zoomAbout({ x: (r.xMin + r.xMax) / 2, y: (r.yMin + r.yMax) / 2 }, 1 / 1.5);
});
$('ZoomReset').addEventListener('click', reset);
// The readout tells of the landscape on view: switched, it is told again in the new one.
function refreshReadout() {
  if (lastReadout && history) readout(lastReadout);
  else $('PlotReadout').textContent = readoutHint;
}
$('PenaltyLandscape').addEventListener('change', () => {
  penalised = $('PenaltyLandscape').checked;
  refreshReadout();
  redrawSoon();
});

// ---- PNG ----------------------------------------------------------------------------
// The stylesheet's look is written into a copy of the svg, which an image drawn on a
// canvas cannot read from the page.
const styled = ['fill', 'fill-opacity', 'stroke', 'stroke-width', 'font-size', 'font-family'];

function selfContained(svg) {
  const copy = svg.cloneNode(true);
  const from = svg.querySelectorAll('*');
  const to = copy.querySelectorAll('*');
  from.forEach((node, i) => {
    const style = getComputedStyle(node);
    for (const name of styled) to[i].setAttribute(name, style.getPropertyValue(name));
  });
  copy.setAttribute('xmlns', 'http://www.w3.org/2000/svg');
  return new XMLSerializer().serializeToString(copy);
}

function pngBlob() {
  return new Promise((resolve, reject) => {
    const text = selfContained(drawn.svg);
    const image = new Image();
    image.onload = () => {
      const scale = 2;
      const canvas = document.createElement('canvas');
      canvas.width = drawn.width * scale;
      canvas.height = drawn.height * scale;
      const context = canvas.getContext('2d');
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('PNG'))), 'image/png');
    };
    image.onerror = () => reject(new Error('PNG'));
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(text);
  });
}

$('ExportPng').addEventListener('click', async () => {
  if (!drawn) return;
  download('grafik.png', await pngBlob(), 'image/png');
});

// options.keepView: a live run keeps the region on view and the landscape shown.
function show(newHistory, newOptimum, options = {}) {
  stopAnimation();
  history = newHistory;
  optimum = newOptimum || null;
  if (options.keepView && drawn) {
    view = view || drawn.region;
  } else {
    view = null;
    // A new run starts with F as typed, as the desktop's plot does.
    penalised = false;
    $('PenaltyLandscape').checked = false;
    lastReadout = null;
  }
  refreshReadout();
  pendingZoom = null;
  selected = null;
  $('StepLabel').textContent = '';
  draw();
}

function hide() {
  stopAnimation();
  history = null;
  drawn = null;
  $('HistoryPlot').textContent = '';
}

function redraw() {
  if (history) draw();
}

function onSelect(listener) {
  listeners.add(listener);
}

// listener(x, y, xDecimals, yDecimals): the start point dragged to (x, y).
function onStartDrag(listener) {
  startListeners.add(listener);
}

// The study's paths over the run's ([{constant, ending, points}]), or none (null).
function setOverlay(paths) {
  overlay = paths;
  if (history) redrawSoon();
}

// The region on view and the chosen row, for scripts that drive the page.
const region = () => (drawn ? drawn.region : null);
const selectedRow = () => selected;

export { show, hide, select, reset, redraw, onSelect, onStartDrag, region, selectedRow, setOverlay };
