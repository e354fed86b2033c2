// The contour plot of a run: level lines of the objective, the constraint boundaries, the
// shaded region where every constraint holds, and the path with its start and end. The
// lines, the region, the levels and the ticks come from the core's plot geometry, the
// one the desktop paints with; this file only maps them to pixels and draws them.
import { gradijent } from './api.js';

const svgNs = 'http://www.w3.org/2000/svg';
const legendRow = 16;
// The study's paths, one colour per constant, apart from the colours of the run's own
// marks; past eight constants the colours come again, dashed.
const overlayColors = ['#e08a00', '#0f8f7e', '#c2185b', '#6d4c41', '#2e7d32', '#5e35b1', '#00838f', '#9e9d24'];
const overlayColor = (i) => overlayColors[i % overlayColors.length];
const overlayDash = (i) => (i < overlayColors.length ? null : '6 3');

function el(name, attrs, parent) {
  const node = document.createElementNS(svgNs, name);
  for (const [key, value] of Object.entries(attrs || {})) node.setAttribute(key, value);
  if (parent) parent.appendChild(node);
  return node;
}

// The region depends only on the extremes of the path, and a long run's whole path
// would not fit the module's stack on its way in.
function corners(rows) {
  if (rows.length === 0) return [];
  let [xMin, xMax, yMin, yMax] = [Infinity, -Infinity, Infinity, -Infinity];
  for (const r of rows) {
    xMin = Math.min(xMin, r.x);
    xMax = Math.max(xMax, r.x);
    yMin = Math.min(yMin, r.y);
    yMax = Math.max(yMax, r.y);
  }
  return [[xMin, yMin], [xMax, yMax]];
}

function pathData(points) {
  return points.map((p, i) => (i ? 'L' : 'M') + p[0].toFixed(2) + ' ' + p[1].toFixed(2)).join('');
}

// options: view (a region to show instead of the fitted one), zoom ({x, y, factor}),
// objective (the landscape drawn, the user's F unless given), title (the line above the
// plot, F as typed unless given), optimum ({x, y}, the true
// optimum's mark), selected (the row marked as the chosen iteration).
function render(container, history, options = {}) {
  container.textContent = '';
  const rows = history.rows.filter((r) => Number.isFinite(r.x) && Number.isFinite(r.y));
  const width = Math.max(280, Math.round(container.clientWidth || 600));
  const present = [];
  history.constraints.forEach((g, k) => { if (g !== 'N') present.push(k); });
  const entries = [['start', 'Pocetna tacka'], ['end', 'Zadnja tacka'], ['path', 'Iteracije']];
  const optimum = options.optimum || null;
  if (optimum) entries.push(['optimum', 'Tacan optimum']);
  if (present.length > 0) entries.push(['feasible', 'Dopustiva oblast'], ['boundary', 'Granica ogranicenja']);
  const overlay = (options.overlay || []).filter((p) => p.points.length >= 4);
  if (overlay.length > 0) {
    entries.push(['overlay-title', 'Putanje studije:']);
    overlay.forEach((p, i) => entries.push(['overlay', 'K=' + p.constant, i]));
  }
  // The legend runs over as many rows as the width needs.
  const legendAt = [];
  let lx = 52;
  let row = 0;
  for (const [, text] of entries) {
    const w = 22 + text.length * 6.2;
    if (lx + w > width - 8 && lx > 52) {
      row++;
      lx = 52;
    }
    legendAt.push([lx, row]);
    lx += w;
  }
  const margin = { left: 52, right: 14, top: 26 + (row + 1) * legendRow, bottom: 38 };
  // A phone's narrow plot is made taller than its width would give, so the area stays
  // large enough to read and to touch.
  // No taller than the visible height either (a phone turned sideways), so the whole plot
  // is in view at once and the page can still be scrolled past it.
  const visible = window.visualViewport ? window.visualViewport.height : window.innerHeight;
  const height = Math.round(Math.min(Math.max(width * 0.72, width < 500 ? 340 : 260), 560, Math.max(200, visible * 0.9)));
  const pw = width - margin.left - margin.right;
  const ph = height - margin.top - margin.bottom;
  // The study's paths that ended at a point widen the region; a diverging one would
  // shrink everything else to a dot.
  const overlayRows = [];
  for (const p of overlay) {
    if (p.ending !== 'converged' && p.ending !== 'bound') continue;
    for (let i = 0; i + 1 < p.points.length; i += 2) overlayRows.push({ x: p.points[i], y: p.points[i + 1] });
  }
  const extremes = corners([...corners(rows).map(([x, y]) => ({ x, y })),
    ...corners(overlayRows.filter((r) => Number.isFinite(r.x) && Number.isFinite(r.y))).map(([x, y]) => ({ x, y }))]);
  const plot = gradijent.plotCall({
    objective: options.objective || history.objective,
    constraints: history.constraints,
    path: optimum ? [...extremes, [optimum.x, optimum.y]] : extremes,
    width: pw, height: ph,
    xTicks: Math.max(3, Math.floor(pw / 70)), yTicks: Math.max(3, Math.floor(ph / 50)),
    ...(options.view ? { view: options.view } : {}),
    ...(options.zoom ? { zoom: options.zoom } : {}),
  });
  const { xMin, xMax, yMin, yMax } = plot.region;
  const px = (x) => margin.left + (x - xMin) / (xMax - xMin) * pw;
  const py = (y) => margin.top + (yMax - y) / (yMax - yMin) * ph;
  // A flat x0, y0, x1, y1, ... of the plane as path data in pixels.
  const flatData = (flat, close) => {
    let d = '';
    for (let i = 0; i + 1 < flat.length; i += 2) {
      d += (i ? 'L' : 'M') + px(flat[i]).toFixed(2) + ' ' + py(flat[i + 1]).toFixed(2);
    }
    return d && close ? d + 'Z' : d;
  };
  const linesData = (lines, close) => lines.map((line) => flatData(line, close)).join('');

  const svg = el('svg', {
    viewBox: `0 0 ${width} ${height}`, width, height, role: 'img',
    'aria-label': 'Grafik funkcije cilja sa ogranicenjima i putem iteracija',
    'data-region': JSON.stringify(plot.region),
    'data-area': JSON.stringify({ left: margin.left, top: margin.top, width: pw, height: ph }),
  });
  el('title', {}, svg).textContent = 'F(X,Y)=' + history.objective;
  el('rect', { x: margin.left, y: margin.top, width: pw, height: ph, fill: '#fff' }, svg);
  const clipId = 'plot-area';
  el('rect', { x: margin.left, y: margin.top, width: pw, height: ph }, el('clipPath', { id: clipId }, el('defs', {}, svg)));
  const area = el('g', { 'clip-path': `url(#${clipId})` }, svg);

  // Counter-clockwise polygons that touch without overlapping: one path, no seams.
  if (plot.feasible.length > 0) {
    el('path', { class: 'feasible', d: linesData(plot.feasible, true) }, area);
  }

  for (const level of plot.contours) {
    const d = linesData(level.lines, false);
    if (d) el('path', { class: 'contour', d, 'data-level': level.level }, area);
  }

  for (const boundary of plot.boundaries) {
    const d = linesData(boundary.lines, false);
    if (d) el('path', { class: 'boundary', d, 'data-constraint': boundary.constraint }, area);
  }

  // Under the run's own path, wider than it: where the paths share a stretch, the colours
  // show beside it; the end of each is marked above everything.
  const studyPaths = el('g', { class: 'study-paths' }, area);
  const studyEnds = [];
  overlay.forEach((p, i) => {
    const finite = [];
    for (let k = 0; k + 1 < p.points.length; k += 2) {
      if (Number.isFinite(p.points[k]) && Number.isFinite(p.points[k + 1])) finite.push(p.points[k], p.points[k + 1]);
    }
    if (finite.length < 4) return;
    const d = flatData(finite, false);
    const last = finite.slice(-2);
    const dash = overlayDash(i);
    el('path', { class: 'study-path', d, stroke: overlayColor(i), ...(dash ? { 'stroke-dasharray': dash } : {}),
      'data-constant': p.constant, 'data-last-x': last[0], 'data-last-y': last[1], 'data-points': p.points.length / 2 }, studyPaths);
    studyEnds.push({ class: 'study-end', cx: px(last[0]).toFixed(2), cy: py(last[1]).toFixed(2), r: 4, fill: overlayColor(i) });
  });

  const points = rows.map((r) => [px(r.x), py(r.y)]);
  if (points.length > 0) {
    el('path', { class: 'path', d: pathData(points) }, area);
    const first = points[0];
    const last = points[points.length - 1];
    el('circle', { class: 'start', cx: first[0].toFixed(2), cy: first[1].toFixed(2), r: 5 }, area);
    el('rect', { class: 'end', x: (last[0] - 5).toFixed(2), y: (last[1] - 5).toFixed(2), width: 10, height: 10,
      'data-cx': last[0].toFixed(2), 'data-cy': last[1].toFixed(2) }, area);
  }
  for (const end of studyEnds) el('circle', end, area);
  if (optimum) {
    const [ox, oy] = [px(optimum.x), py(optimum.y)];
    el('path', { class: 'optimum', d: `M${ox.toFixed(2)} ${(oy - 7).toFixed(2)}l7 7l-7 7l-7 -7z`,
      'data-cx': ox.toFixed(2), 'data-cy': oy.toFixed(2) }, area);
  }
  const selected = options.selected;
  if (Number.isInteger(selected) && selected >= 0 && selected < history.rows.length) {
    const r = history.rows[selected];
    if (Number.isFinite(r.x) && Number.isFinite(r.y)) {
      el('circle', { class: 'selected', cx: px(r.x).toFixed(2), cy: py(r.y).toFixed(2), r: 8, 'data-row': selected }, area);
    }
  }

  el('rect', { class: 'axis', x: margin.left, y: margin.top, width: pw, height: ph }, svg);
  const ticks = el('g', { class: 'tick' }, svg);
  for (const t of plot.xTicks) {
    const x = px(t.value);
    el('line', { x1: x, x2: x, y1: margin.top + ph, y2: margin.top + ph + 5, stroke: '#333' }, ticks);
    el('text', { x, y: margin.top + ph + 17, 'text-anchor': 'middle' }, ticks).textContent = t.text;
  }
  for (const t of plot.yTicks) {
    const y = py(t.value);
    el('line', { x1: margin.left - 5, x2: margin.left, y1: y, y2: y, stroke: '#333' }, ticks);
    el('text', { x: margin.left - 8, y: y + 4, 'text-anchor': 'end' }, ticks).textContent = t.text;
  }
  el('text', { class: 'axis-name', x: margin.left + pw / 2, y: height - 4, 'text-anchor': 'middle' }, svg).textContent = 'X';
  el('text', { class: 'axis-name', x: 12, y: margin.top + ph / 2 }, svg).textContent = 'Y';
  el('text', { class: 'title', x: margin.left, y: 16 }, svg).textContent = options.title || 'F(X,Y)=' + history.objective;

  const legend = el('g', { class: 'legend' }, svg);
  entries.forEach(([kind, text, index], i) => {
    const x = legendAt[i][0];
    const y = 34 + legendAt[i][1] * legendRow;
    if (kind === 'start') el('circle', { class: 'start', cx: x + 5, cy: y - 4, r: 4 }, legend);
    else if (kind === 'end') el('rect', { class: 'end', x: x + 1, y: y - 8, width: 8, height: 8 }, legend);
    else if (kind === 'feasible') el('rect', { class: 'feasible', x, y: y - 9, width: 10, height: 10 }, legend);
    else if (kind === 'optimum') el('path', { class: 'optimum', d: `M${x + 5} ${y - 9}l5 5l-5 5l-5 -5z` }, legend);
    else if (kind === 'overlay-title') {
      el('text', { x, y, class: 'overlay-title' }, legend).textContent = text;
      return;
    } else if (kind === 'overlay') {
      const dash = overlayDash(index);
      el('line', { class: 'study-path', x1: x, x2: x + 12, y1: y - 4, y2: y - 4, stroke: overlayColor(index),
        ...(dash ? { 'stroke-dasharray': dash } : {}) }, legend);
    }
    else el('line', { class: kind, x1: x, x2: x + 12, y1: y - 4, y2: y - 4 }, legend);
    el('text', { x: x + 15, y }, legend).textContent = text;
  });
  container.appendChild(svg);
  return { svg, region: plot.region, area: { left: margin.left, top: margin.top, width: pw, height: ph }, width, height };
}

export { render };
